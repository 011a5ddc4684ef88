#pragma once
// A collider gives its object a solid (or, as a trigger, a sensing) shape.
// On an object with a rigid body, or below one, it becomes part of that
// body; without one it is static scenery. Disabling it, or deactivating its
// object, takes it out of the simulation.
//
// Contacts go to every behaviour of the collider's object and, when it
// belongs to a body on another object, of the body's object too; like
// contacts of the physics step, they also reach behaviours that are
// switched off, as long as their object is active.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/physics/physic_material.h"

namespace ss {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
class Simulation;
}  // namespace physics_detail

// Triangles for a mesh collider, in the collider object's own space. Many
// colliders may share one; the physics layer caches its search tree here.
struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  mutable std::shared_ptr<void> cooked;
};

// The geometry of a collider in its object's space, before scaling.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0};
  glm::vec3 size{1};    // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end, caps included
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  std::shared_ptr<const CollisionMesh> mesh;
};

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // nullptr gives the collider the default surface again.
  const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material);

  // The body this collider is part of; nullptr when static or inactive.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when their geometry changes.
  void ShapeChanged();
  // Sets one field of the geometry and tells the simulation.
  template <class T>
  void Reshape(T& field, const T& value) {
    field = value;
    ShapeChanged();
  }

 private:
  friend class physics_detail::Simulation;
  physics_detail::ColliderSlot* slot_ = nullptr;
  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;
};

}  // namespace ss
