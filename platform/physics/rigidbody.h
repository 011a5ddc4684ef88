#pragma once
// A rigid body: its object (and the colliders on it and below it) moves
// under forces, gravity and contacts. The physics step writes the body's
// placement back to the transform; moving the transform from code moves the
// body there. Kinematic bodies are moved by code only and push dynamic ones.
//
// Settings may be changed at any time. Velocities are world-space; angular
// ones in radians per second. A body leaving the simulation (its object
// deactivated) comes back at rest.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace ss {

namespace physics_detail {
struct BodySlot;
class Simulation;
}  // namespace physics_detail

// Axes along or about which the body may not move, in world space.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (set & flag) == flag && flag != RigidbodyConstraints::None;
}

enum class ForceMode {
  Force,           // mass-dependent, acts over the next step
  Impulse,         // mass-dependent, at once
  Acceleration,    // mass-independent, acts over the next step
  VelocityChange,  // mass-independent, at once
};

class Rigidbody : public Behaviour {
 public:
  explicit Rigidbody(float mass = 1) : mass_(mass) {}

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  // Turning it on stops the body: a kinematic body has no velocity of its own.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float drag() const { return drag_; }  // per second, on linear velocity
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Replaces every constraint; frozen axes lose their velocity at once.
  void SetConstraints(RigidbodyConstraints constraints);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  float speed() const;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::Simulation;
  physics_detail::BodySlot* slot_ = nullptr;
  float mass_;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

}  // namespace ss
