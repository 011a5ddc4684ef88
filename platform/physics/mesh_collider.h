#pragma once
// Arbitrary triangles: scenery such as buildings and terrain. On a rigid
// body it moves with the body and pushes others, but the body itself only
// answers to its box, sphere and capsule colliders.
#include <memory>

#include "platform/physics/collider.h"

namespace ss {

class MeshCollider : public Collider {
 public:
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
  }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
  }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace ss
