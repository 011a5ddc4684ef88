/*
 * Feeds up to four constant pushes into the object's Rigidbody on each fixed step, skipping those
 * that are zero.
 */
#include "platform/physics/constant_force.h"

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace ss {

void ConstantForce::FixedUpdate() {
  // Searched again while the handle is empty, so a body added later is still found.
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  Rigidbody* rb = body_.get();
  if (!rb) return;
  if (force != glm::vec3(0)) rb->AddForce(force);
  if (relativeForce != glm::vec3(0)) rb->AddRelativeForce(relativeForce);
  if (torque != glm::vec3(0)) rb->AddTorque(torque);
  if (relativeTorque != glm::vec3(0)) rb->AddRelativeTorque(relativeTorque);
}

}  // namespace ss
