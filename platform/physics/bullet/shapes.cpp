/*
 * Turns a collider description and a scale into a Bullet shape plus the scaled offset of its
 * centre. Boxes, spheres and capsules get their scaled dimensions baked in, while a mesh gets a
 * scaling wrapper around a search tree that is cooked once and cached on the mesh. The wrapper
 * refers to that tree by raw pointer, so the result also carries a shared reference that has to
 * outlive the shape.
 */
#include "platform/physics/bullet/shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/physics/bullet/convert.h"

namespace ss::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;

// The search tree of a mesh, built once and shared by every collider using it.
struct CookedMesh {
  // Declaration order matters: the tree reads the array and the array reads these two vectors by
  // pointer, and members are destroyed in reverse, tree first.
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

std::shared_ptr<CookedMesh> Cook(const CollisionMesh& mesh) {
  if (mesh.cooked) return std::static_pointer_cast<CookedMesh>(mesh.cooked);
  auto c = std::make_shared<CookedMesh>();
  size_t triangles = mesh.indices.size() / 3;
  for (size_t i = 0; i < triangles * 3; ++i)
    if (mesh.indices[i] >= mesh.vertices.size()) return nullptr;  // a broken mesh collides with nothing
  if (triangles == 0) return nullptr;
  c->indices.assign(mesh.indices.begin(), mesh.indices.begin() + static_cast<long>(triangles * 3));
  c->vertices.reserve(mesh.vertices.size() * 3);
  for (const glm::vec3& v : mesh.vertices) c->vertices.insert(c->vertices.end(), {v.x, v.y, v.z});
  c->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles), c->indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(mesh.vertices.size()), c->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  c->shape = std::make_unique<btBvhTriangleMeshShape>(c->array.get(), true);
  mesh.cooked = c;
  return c;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& desc, const glm::vec3& scale) {
  BuiltShape out;
  glm::vec3 s = glm::max(glm::abs(scale), glm::vec3(kMinExtent));
  // The offset takes the signed scale so that mirroring flips it; the primitive sizes below use
  // the absolute one.
  out.center = desc.center * scale;
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      glm::vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, glm::vec3(kMinExtent));
      out.shape = std::make_unique<btBoxShape>(ToBt(half));
      break;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(desc.radius * std::max({s.x, s.y, s.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int a = desc.axis;
      float along = s[a];
      float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      float r = std::max(desc.radius * across, kMinExtent);
      // Bullet's capsule height leaves out the caps. With radius 0.5, height 2, axis 1 and scale
      // (1, 3, 2), r is 1 and the cylinder is 2 * 3 - 2 = 4; a height too small for the caps gives
      // 0, a sphere.
      float cylinder = std::max(desc.height * along - 2 * r, 0.0f);
      if (a == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (a == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!desc.mesh) break;
      auto cooked = Cook(*desc.mesh);
      if (!cooked) break;
      out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(cooked->shape.get(), ToBt(scale));
      out.keep = cooked;
      break;
    }
  }
  return out;
}

}  // namespace ss::physics_detail
