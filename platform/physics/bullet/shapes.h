#pragma once
// Bullet shapes for collider geometry, scaled by the collider object's scale.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/collider.h"

namespace ss::physics_detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null for a mesh collider with no mesh
  std::shared_ptr<const void> keep;         // data the shape refers to
  glm::vec3 center{0};                      // offset in the object's space, scaled
};

BuiltShape BuildShape(const ColliderShape& desc, const glm::vec3& scale);

}  // namespace ss::physics_detail
