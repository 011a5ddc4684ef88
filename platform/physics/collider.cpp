/*
 * Keeps the simulation in step with a collider's state: enabling and disabling add and remove it,
 * and later changes are passed on while slot_ is set.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet/simulation.h"

namespace ss {

void Collider::OnEnable() {
  if (auto* sim = physics_detail::SimulationOf(*this)) sim->AddCollider(*this);
}

void Collider::OnDisable() {
  if (auto* sim = physics_detail::SimulationOf(*this)) sim->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // SimulationOf is not tested for null here, so slot_ may be non-null only while the object's
  // world has a PhysicsSystem.
  if (slot_) physics_detail::SimulationOf(*this)->ColliderRoleChanged(*this);
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
  if (slot_) physics_detail::SimulationOf(*this)->ColliderMaterialChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return slot_ && slot_->carrier ? slot_->carrier->rigidbody : nullptr; }

void Collider::ShapeChanged() {
  if (slot_) physics_detail::SimulationOf(*this)->ColliderShapeChanged(*this);
}

}  // namespace ss
