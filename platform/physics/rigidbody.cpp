/*
 * Holds a body's settings and turns velocity, force and torque calls into operations on its Bullet
 * body. Settings are stored in the component first and then reported through Changed, so they can
 * be set with no simulation present. Motion calls look up the Bullet body each time; without one,
 * pushes are dropped and velocities read as zero. Kinematic bodies ignore pushes and velocity
 * changes. Push and Twist hold the ForceMode rules for linear and angular motion.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/simulation.h"

namespace ss {

using physics_detail::Simulation;
using physics_detail::SimulationOf;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Force-like modes act over the step; velocity-like ones at once.
void Push(btRigidBody& body, const glm::vec3& v, ForceMode mode, float mass) {
  btVector3 f = ToBt(v);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on a 2 kg body is
      // applied as a force of 6.
      body.applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity directly bypasses the linear factor that Bullet applies to forces and
      // impulses, so it is multiplied in here; an axis with factor 0 gains nothing.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  // Bullet does not wake a sleeping body when a force is applied, so without this the push would
  // have no effect on it.
  body.activate(true);
}

void Twist(btRigidBody& body, const glm::vec3& v, ForceMode mode) {
  btVector3 t = ToBt(v);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // torque = I * alpha, with the inertia turned into world space
      btMatrix3x3 r = body.getWorldTransform().getBasis();
      // The transpose of a rotation is its inverse, so this takes the acceleration into body
      // space, where the inertia is diagonal and multiplies per axis. With inertia (1, 2, 3) and
      // an unrotated body, (0, 1, 0) becomes torque (0, 2, 0).
      btVector3 local = r.transpose() * t;
      body.applyTorque(r * (local * body.getLocalInertia()));
      break;
    }
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

// Call after the field is written, since the simulation is handed the component itself and not the
// new value.
void Changed(Rigidbody& rb) {
  if (auto* sim = SimulationOf(rb)) sim->BodySettingsChanged(rb);
}

}  // namespace

void Rigidbody::OnEnable() {
  if (auto* sim = SimulationOf(*this)) sim->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (auto* sim = SimulationOf(*this)) sim->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Changed(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  Changed(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Changed(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Changed(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Changed(*this);
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* body = Simulation::BodyOf(*this);
  return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (btRigidBody* body = Simulation::BodyOf(*this); body && !kinematic_) {
    // The factor keeps a requested velocity from moving the body along a frozen axis.
    body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* body = Simulation::BodyOf(*this);
  return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* body = Simulation::BodyOf(*this); body && !kinematic_) {
    body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
    body->activate(true);
  }
}

float Rigidbody::speed() const { return glm::length(velocity()); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (btRigidBody* body = Simulation::BodyOf(*this); body && !kinematic_) Push(*body, force, mode, mass_);
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  // Uses the transform's current rotation, which can be ahead of the Bullet body if code has
  // turned the object since the last step.
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  btRigidBody* body = Simulation::BodyOf(*this);
  if (!body || kinematic_) return;
  // A force off the centre is the same force at the centre plus a torque.
  glm::vec3 arm = worldPoint - ToGlm(body->getCenterOfMassPosition());
  Push(*body, force, mode, mass_);
  glm::vec3 torque = glm::cross(arm, force);
  // Push brings in the mass for these two modes itself, but the torque was computed from the raw
  // vector and needs it too.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) torque *= mass_;
  // With the mass included, the torque is an ordinary one or an impulse. Passing the original mode
  // on would make Twist read it as an angular acceleration or velocity and leave out the inertia.
  // Example: mass 2, arm (1, 0, 0) and VelocityChange (0, 3, 0) give cross product (0, 0, 3),
  // applied as a torque impulse of (0, 0, 6).
  Twist(*body, torque, mode == ForceMode::Impulse || mode == ForceMode::VelocityChange ? ForceMode::Impulse
                                                                                          : ForceMode::Force);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (btRigidBody* body = Simulation::BodyOf(*this); body && !kinematic_) Twist(*body, torque, mode);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Simulation::BodyOf(*this);
  // A body outside the simulation counts as not sleeping.
  return body && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Simulation::BodyOf(*this)) body->activate(true);
}

}  // namespace ss
