#pragma once
// Pushes its object's rigid body every physics step: world-space and
// body-space force and torque, all mass-dependent.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace ss {

class Rigidbody;

class ConstantForce : public Behaviour {
 public:
  glm::vec3 force{0};
  glm::vec3 relativeForce{0};
  glm::vec3 torque{0};
  glm::vec3 relativeTorque{0};

  void FixedUpdate() override;

 private:
  Ref<Rigidbody> body_;
};

}  // namespace ss
