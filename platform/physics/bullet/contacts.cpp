/*
 * Turns Bullet's contact manifolds into enter and exit events for pairs of colliders. Update
 * gathers the touching pairs, sorts them by key and merges them with the pairs of the previous
 * step; Deliver then calls the behaviours on both sides. Events hold Refs and copied contact data
 * instead of slots or manifolds, so they can outlive the step that made them.
 */
#include "platform/physics/bullet/contacts.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ss::physics_detail {

namespace {

BodySlot* SlotOf(const btCollisionObject* o) { return static_cast<BodySlot*>(o->getUserPointer()); }

// Sorting by this key orders pairs by lower id, then higher: ids 2 and 5 give 0x0000000200000005.
uint64_t KeyOf(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

// Puts the lower id first, so a pair has one key whichever way round Bullet lists it. `aFirst`
// remembers a swap for the direction of the normal.
void ContactTracker::Note(ColliderSlot* a, ColliderSlot* b, const btPersistentManifold* m, int point) {
  if (!a || !b || a == b) return;
  bool aFirst = true;
  if (a->id > b->id) {
    std::swap(a, b);
    aFirst = false;
  }
  seen_.push_back({KeyOf(a->id, b->id), a, b, m, point, aFirst});
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  seen_.clear();
  events_.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Bullet can keep a manifold for bodies that are near each other but have no contact points.
    if (m->getNumContacts() == 0) continue;
    BodySlot* s0 = SlotOf(m->getBody0());
    BodySlot* s1 = SlotOf(m->getBody1());
    if (!s0 || !s1 || !PairWanted(*s0, *s1)) continue;
    // Only a compound of several colliders needs telling which one touched.
    if (s0->children.size() > 1 || s1->children.size() > 1) {
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        Note(s0->ColliderAt(pt.m_index0), s1->ColliderAt(pt.m_index1), m, p);
      }
    } else {
      Note(s0->ColliderAt(-1), s1->ColliderAt(-1), m, -1);
    }
  }
  // A pair can appear several times, from several points or manifolds; sorting brings these
  // together so they make one event.
  std::stable_sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });

  // Walk both sorted lists at once: keys only in the old list ended, keys
  // only in the new one began.
  std::vector<Touch> now;
  now.reserve(touching_.size() + 4);
  std::vector<Event> enters;
  size_t old = 0;
  for (size_t i = 0; i < seen_.size();) {
    size_t j = i;
    while (j < seen_.size() && seen_[j].key == seen_[i].key) ++j;
    uint64_t key = seen_[i].key;
    while (old < touching_.size() && touching_[old].key < key) events_.push_back({false, touching_[old++], {}, {}, {}});
    if (old < touching_.size() && touching_[old].key == key) {
      // The old Touch is carried over, so an exit is reported as trigger or collision according to
      // what the pair was when it began.
      now.push_back(std::move(touching_[old++]));
    } else {
      enters.push_back(MakeEnter(i, j));
      now.push_back(enters.back().touch);
    }
    i = j;
  }
  while (old < touching_.size()) events_.push_back({false, touching_[old++], {}, {}, {}});
  touching_.swap(now);
  // Exits go out before the enters of the same step.
  for (Event& e : enters) events_.push_back(std::move(e));
}

ContactTracker::Touch ContactTracker::MakeTouch(const Seen& s) const {
  Touch t;
  t.key = s.key;
  t.a = s.a->collider;
  t.b = s.b->collider;
  t.bodyA = s.a->carrier->rigidbody;
  t.bodyB = s.b->carrier->rigidbody;
  t.trigger = s.a->collider->isTrigger() || s.b->collider->isTrigger();
  return t;
}

// Merges the entries [first, last) of one pair into a single event. Triggers get no contact
// points.
ContactTracker::Event ContactTracker::MakeEnter(size_t first, size_t last) const {
  const Seen& s = seen_[first];
  Event e{true, MakeTouch(s), {}, ToGlm(s.a->carrier->velocityBefore()), ToGlm(s.b->carrier->velocityBefore())};
  if (e.touch.trigger) return e;
  for (size_t k = first; k < last; ++k) {
    const Seen& h = seen_[k];
    // Point -1 covers the whole manifold, while point 2 gives the range 2 to 3, just that one.
    int from = h.point < 0 ? 0 : h.point;
    int to = h.point < 0 ? h.manifold->getNumContacts() : h.point + 1;
    for (int p = from; p < to; ++p) {
      const btManifoldPoint& pt = h.manifold->getContactPoint(p);
      // Bullet's normal points from the second body to the first.
      glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
      // The position is halfway between the two surfaces. The normal is flipped if Note swapped
      // the pair, so it points from b towards a in either case.
      e.points.push_back({(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                          h.aFirst ? n : -n, pt.getDistance()});
    }
  }
  return e;
}

// Takes the events out of the member first, so callbacks cannot disturb the list being walked.
void ContactTracker::Deliver() {
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
}

// Tells one side about the other. On an exit the collision names the other party but has no
// contacts or relative velocity.
void ContactTracker::DeliverSide(const Event& e, bool fromA) {
  const Ref<Collider>& self = fromA ? e.touch.a : e.touch.b;
  const Ref<Collider>& other = fromA ? e.touch.b : e.touch.a;
  const Ref<Rigidbody>& selfBody = fromA ? e.touch.bodyA : e.touch.bodyB;
  const Ref<Rigidbody>& otherBody = fromA ? e.touch.bodyB : e.touch.bodyA;
  if (!self || !other) return;

  Collision collision;
  if (!e.touch.trigger) {
    collision.collider = other;
    collision.rigidbody = otherBody;
    collision.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
    if (e.enter) {
      collision.contacts = e.points;
      if (!fromA)
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
      // The other's velocity as seen from this side: if a moves at (3, 0, 0) towards a resting b,
      // a receives (-3, 0, 0) and b receives (3, 0, 0).
      collision.relativeVelocity = fromA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
  }

  // The collider's own object, then its body's when that is another one.
  Ref<GameObject> targets[2] = {&self->gameObject(), nullptr};
  // Skipped when collider and body share an object, or its behaviours would be called twice.
  if (selfBody && &selfBody->gameObject() != &self->gameObject()) targets[1] = &selfBody->gameObject();
  for (const Ref<GameObject>& target : targets) {
    GameObject* obj = target.get();
    if (!obj || !obj->activeInHierarchy()) continue;
    // Listed up front, since a callback may add or remove components while the loop runs.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : obj->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const Ref<Behaviour>& r : receivers) {
      Behaviour* b = r.get();
      Collider* o = other.get();
      // Checked before each call, as an earlier receiver may have destroyed the other collider;
      // then nobody else on this side is told.
      if (!o) return;
      if (!b || !target || !obj->activeInHierarchy()) continue;
      if (e.touch.trigger)
        e.enter ? b->OnTriggerEnter(*o) : b->OnTriggerExit(*o);
      else
        e.enter ? b->OnCollisionEnter(collision) : b->OnCollisionExit(collision);
    }
  }
}

}  // namespace ss::physics_detail
