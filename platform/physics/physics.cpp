/*
 * Forwards static queries and settings to the PhysicsSystem of the current world, looked up afresh
 * on each call so that no pointer outlives a change of world. Without such a system, raycasts find
 * nothing, gravity() gives the default and the setters do nothing.
 */
#include "platform/physics/physics.h"

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace ss {

namespace {
PhysicsSystem* Current() { return World::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

// Resolved when called, not when the ray was cast, so a collider that has since left its body
// gives nullptr.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, bool hitTriggers) {
  PhysicsSystem* p = Current();
  // Without a system the result is false and `hit` is left untouched, so callers must test the
  // result before reading it.
  return p && p->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  PhysicsSystem* p = Current();
  return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers) : std::vector<RaycastHit>{};
}

glm::vec3 Physics::gravity() {
  PhysicsSystem* p = Current();
  return p ? p->gravity() : PhysicsSystem::kDefaultGravity;
}

void Physics::SetGravity(const glm::vec3& g) {
  if (PhysicsSystem* p = Current()) p->SetGravity(g);
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* p = Current()) p->SyncTransforms();
}

}  // namespace ss
