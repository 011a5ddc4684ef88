/*
 * Ties one world to its Simulation, which does the actual work behind the stepping, gravity and
 * query calls. Components do not hold the system: they reach the simulation through SimulationOf
 * when they are enabled, disabled or changed. The constructor picks up whatever became active
 * before the system existed.
 */
#include "platform/physics/physics_system.h"

#include "platform/engine/world.h"
#include "platform/physics/bullet/simulation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ss {

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), sim_(std::make_unique<physics_detail::Simulation>(world)) {
  // Whatever is already active joins now; from here on components register
  // themselves as they become active.
  for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
    if (rb->isActiveAndEnabled()) sim_->AddBody(*rb);
  // Colliders come second, so the active bodies are already registered when the first collider is
  // added.
  for (Collider* c : world.FindObjectsOfType<Collider>())
    if (c->isActiveAndEnabled()) sim_->AddCollider(*c);
}

// Defined here because destroying the unique_ptr needs the complete Simulation type, which the
// header only forward-declares.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(double dt) { sim_->Step(dt); }

glm::vec3 PhysicsSystem::gravity() const { return sim_->gravity(); }
void PhysicsSystem::SetGravity(const glm::vec3& g) { sim_->SetGravity(g); }

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            uint32_t layerMask, RaycastHit* hit, bool hitTriggers) {
  return sim_->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return sim_->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void PhysicsSystem::SyncTransforms() { sim_->SyncTransforms(); }

namespace physics_detail {

// Goes by the component's own world, not World::Current(), and gives nullptr when that world has
// no PhysicsSystem.
Simulation* SimulationOf(const Component& c) {
  auto* system = c.gameObject().world().GetSystem<PhysicsSystem>();
  return system ? &system->simulation() : nullptr;
}

}  // namespace physics_detail

}  // namespace ss
