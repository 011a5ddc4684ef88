// Ray casts through the Bullet world, filtered by layer and trigger flag.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/simulation.h"
#include "platform/physics/collider.h"

namespace ss::physics_detail {

namespace {

constexpr float kFarthest = 1e6f;  // "no limit", kept finite for Bullet's sake

// Sees every hit that passes the filter; `closest` keeps only the nearest.
struct RayFilter : btCollisionWorld::RayResultCallback {
  uint32_t mask = kAllLayers;
  bool triggers = false;
  bool closest = true;
  float length = 0;
  btVector3 from, to;
  std::vector<RaycastHit> hits;

  // A hit counts if its collider exists, its layer is in the mask, and it is not a trigger unless
  // triggers were asked for.
  bool Accepts(const ColliderSlot* s) const {
    return s && (triggers || !s->collider->isTrigger()) && (mask & LayerBit(s->collider->gameObject().layer));
  }

  // Early rejection before the exact shape test. It replaces Bullet's own group and mask check, so
  // only the rules in Accepts decide.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* slot = static_cast<BodySlot*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!slot) return false;
    return slot->lone ? Accepts(slot->lone) : true;  // a compound's children are judged per hit
  }

  // The returned fraction tells Bullet how much of the ray still matters. Returning the new hit's
  // fraction cuts the ray there, so later hits can only be nearer.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* slot = static_cast<BodySlot*>(r.m_collisionObject->getUserPointer());
    // Inside a compound Bullet reports the child's index as the triangle.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* c = slot->ColliderAt(child);
    // A rejected hit leaves the fraction as it was, so it does not hide what lies behind it.
    if (!Accepts(c)) return m_closestHitFraction;
    RaycastHit hit;
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = ToGlm(n.normalized());
    // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 40 long is a distance of 10.
    hit.distance = r.m_hitFraction * length;
    hit.collider = c->collider;
    if (closest) {
      // Replaces the previous hit, so `hits` holds at most one entry in this mode.
      hits.assign(1, std::move(hit));
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
    hits.push_back(std::move(hit));
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

// Sets the ray's ends, or returns false if there is no usable ray. The direction need not be unit
// length: (0, 0, 2) with a distance of 10 ends 10 along z.
bool Prepare(RayFilter& f, const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too, along with zero lengths and
  // distances of zero or less.
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return false;
  // An infinite distance is allowed and becomes kFarthest.
  f.length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthest) : kFarthest;
  f.from = ToBt(origin);
  f.to = ToBt(origin + direction / len * f.length);
  return true;
}

}  // namespace

// `hit` may be null when only the answer matters, and it is left untouched when nothing is struck.
bool Simulation::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         uint32_t layerMask, RaycastHit* hit, bool hitTriggers) {
  RayFilter f;
  f.mask = layerMask;
  f.triggers = hitTriggers;
  if (!Prepare(f, origin, direction, maxDistance)) return false;
  Flush();
  dynamics_.rayTest(f.from, f.to, f);
  if (f.hits.empty()) return false;
  if (hit) *hit = std::move(f.hits[0]);
  return true;
}

// Returns at most one hit per collider, nearest first, and an empty list for an unusable ray.
std::vector<RaycastHit> Simulation::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                               float maxDistance, uint32_t layerMask, bool hitTriggers) {
  RayFilter f;
  f.mask = layerMask;
  f.triggers = hitTriggers;
  f.closest = false;
  if (!Prepare(f, origin, direction, maxDistance)) return {};
  Flush();
  dynamics_.rayTest(f.from, f.to, f);
  // A mesh reports every triangle it crosses: keep each collider's nearest.
  std::stable_sort(f.hits.begin(), f.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  std::vector<RaycastHit> out;
  for (RaycastHit& h : f.hits) {
    // The hits are sorted by now, so the first one seen of a collider is its nearest: crossings of
    // one mesh at 2 and 5 leave only the one at 2.
    bool dup = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
    if (!dup) out.push_back(std::move(h));
  }
  return out;
}

}  // namespace ss::physics_detail
