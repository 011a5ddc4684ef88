#pragma once
// Which collider pairs touch, step after step. After each physics step the
// tracker reads Bullet's contact manifolds, compares the touching pairs with
// those of the previous step and reports what ended and what began. Reports
// are collected in full first and delivered afterwards, so callbacks may
// create, move or destroy anything.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/ref.h"
#include "platform/physics/bullet/slots.h"
#include "platform/physics/collision.h"

namespace ss::physics_detail {

class ContactTracker {
 public:
  void Update(btCollisionDispatcher& dispatcher);
  void Deliver();

 private:
  struct Touch {
    uint64_t key = 0;  // the two collider ids, lower first
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
  };
  struct Seen {
    uint64_t key;
    ColliderSlot* a;
    ColliderSlot* b;
    const btPersistentManifold* manifold;
    int point;    // -1: every point of the manifold
    bool aFirst;  // a is the manifold's first body
  };
  struct Event {
    bool enter;
    Touch touch;
    std::vector<ContactPoint> points;  // as seen from a
    glm::vec3 velocityA{0}, velocityB{0};
  };

  void Note(ColliderSlot* a, ColliderSlot* b, const btPersistentManifold* m, int point);
  Touch MakeTouch(const Seen& s) const;
  Event MakeEnter(size_t first, size_t last) const;
  void DeliverSide(const Event& e, bool fromA);

  std::vector<Touch> touching_;  // sorted by key
  std::vector<Seen> seen_;
  std::vector<Event> events_;
};

}  // namespace ss::physics_detail
