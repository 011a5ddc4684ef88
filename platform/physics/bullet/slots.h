#pragma once
// The simulation's records. A ColliderSlot is one active collider; a
// BodySlot is one Bullet collision object, which is either
//   Rigid:  a rigid body carrying its solid primitive colliders (one shape,
//           or a compound when there are several or they sit off-centre),
//   Static: a collider with no body above it, or
//   Part:   a trigger or mesh collider of a body, following it. Bullet answers
//           contacts per object, not per child shape, so a body's sensors and
//           its concave parts get objects of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace ss {
class Collider;
class Rigidbody;
class Transform;
}  // namespace ss

namespace ss::physics_detail {

struct BodySlot;

struct ColliderSlot {
  Collider* collider = nullptr;
  uint32_t id = 0;             // creation order: contacts are delivered in it
  BodySlot* carrier = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<const void> keep;  // what `shape` points into (a cooked mesh)
  glm::vec3 builtScale{0};
  glm::vec3 center{0};
  bool shapeDirty = true;
  unsigned seenVersion = 0;
  btTransform local = btTransform::getIdentity();  // pose in the carrier's frame
  size_t index = 0;
};

enum class BodyKind : uint8_t { Rigid, Static, Part };

struct BodySlot {
  BodyKind kind = BodyKind::Static;
  Rigidbody* rigidbody = nullptr;      // Rigid: its own; Part: the one it follows
  BodySlot* owner = nullptr;           // Part: the Rigid slot it follows
  ColliderSlot* lone = nullptr;        // Static and Part
  std::vector<ColliderSlot*> children;  // Rigid, in compound order
  std::vector<BodySlot*> parts;        // Rigid
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid
  unsigned seenVersion = 0;
  bool dirty = false;  // shape or membership changed since the last build
  bool inWorld = false;
  bool awakeBefore = false;        // before the step: one that just fell asleep still moved
  btVector3 preVelocity{0, 0, 0};  // before the step, for contact reports
  size_t index = 0;

  btRigidBody* body() const { return kind == BodyKind::Rigid ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  bool dynamic() const;
  bool trigger() const;
  Transform& transform() const;
  // The carrier's velocity before the last step (static scenery: none).
  btVector3 velocityBefore() const {
    return kind == BodyKind::Rigid ? preVelocity : owner ? owner->preVelocity : btVector3(0, 0, 0);
  }
  ColliderSlot* ColliderAt(int childIndex) const {
    if (lone) return lone;
    if (children.empty()) return nullptr;
    if (compound && childIndex >= 0 && static_cast<size_t>(childIndex) < children.size())
      return children[static_cast<size_t>(childIndex)];
    return children[0];
  }
};

// Whether two Bullet objects may report a contact: one of them must move
// under the solver, or a trigger must meet something carried by a body.
bool PairWanted(const BodySlot& a, const BodySlot& b);

}  // namespace ss::physics_detail
