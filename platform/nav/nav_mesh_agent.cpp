/*
 * Steers agents along a Detour path corridor, a chain of polygons from the agent's place to its
 * target. Replace puts the agent on the current mesh and Plan fills the corridor; Tick then finds
 * the corners ahead, derives a wanted velocity, limits its change and moves corridor and transform
 * together. All of this shares AgentState, whose `placed` flag must be true before the corridor or
 * mesh is used. Moves made by other code are noticed through the transform's version number, so
 * each move made here records the new version afterwards.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/detour/mesh_data.h"
#include "platform/nav/nav_mesh_system.h"

namespace ss {

namespace nav_detail {

constexpr int kMaxCorners = 32;
constexpr float kArrived = 0.01f;  // nearer than this to the end counts as there

struct AgentState {
  dtPathCorridor corridor;
  bool placed = false;
  bool wantsPath = false;  // a destination was asked for
  bool hasPath = false;
  bool stopped = false;
  glm::vec3 destination{0};
  glm::vec3 velocity{0};
  // The last transform version the agent has accounted for; a different one means other code moved
  // the object.
  unsigned seenVersion = 0;
  // Borrowed from the system's NavMesh. Polygon references only make sense on the mesh they came
  // from, so Replace must run after each successful build.
  const MeshData* mesh = nullptr;  // the mesh `corridor` refers to

  AgentState() { corridor.init(kMaxPathPolys); }
  // Corridor points lowered onto the geometry the mesh came from.
  glm::vec3 Lowered(const float* p) const { return {p[0], p[1] - mesh->heightBias, p[2]}; }
  glm::vec3 pos() const { return Lowered(corridor.getPos()); }
  glm::vec3 target() const { return Lowered(corridor.getTarget()); }
};

}  // namespace nav_detail

namespace {

using nav_detail::AgentState;
using nav_detail::MeshData;

struct Corners {
  float verts[nav_detail::kMaxCorners * 3];
  unsigned char flags[nav_detail::kMaxCorners];
  dtPolyRef polys[nav_detail::kMaxCorners];
  int count = 0;
  float bias = 0;
  glm::vec3 at(int i) const { return {verts[i * 3], verts[i * 3 + 1] - bias, verts[i * 3 + 2]}; }
  // False when the list was cut off at the maximum number of corners, since only the true end
  // carries the flag.
  bool endsPath() const { return count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END); }
};

void FindCorners(AgentState& s, Corners& c, int max) {
  c.bias = s.mesh ? s.mesh->heightBias : 0;
  c.count = s.hasPath ? s.corridor.findCorners(c.verts, c.flags, c.polys, max, s.mesh->query.get(), &s.mesh->filter)
                      : 0;
}

// Sums the legs from the agent through each corner. Legs of 3 and 4 that reach the end give 7.
float Remaining(const AgentState& s, const Corners& c) {
  if (!s.hasPath) return 0;
  glm::vec3 at = s.pos();
  float d = 0;
  for (int i = 0; i < c.count; ++i) {
    d += glm::distance(at, c.at(i));
    at = c.at(i);
  }
  // With the list cut short, the unseen rest counts as a straight line to the target, so the
  // result can be less than the real walk.
  if (!c.endsPath()) d += glm::distance(at, s.target());
  return d;
}

// Level steering towards the next corner, braking so as to stop at the end.
glm::vec3 Desired(const AgentState& s, const Corners& c, const NavMeshAgent& a, float remaining) {
  // Past this test `remaining` is greater than stoppingDistance, which keeps the square root below
  // from getting a negative number.
  if (!s.hasPath || c.count == 0 || remaining <= std::max(a.stoppingDistance, nav_detail::kArrived)) return glm::vec3(0);
  glm::vec3 to = c.at(0) - s.pos();
  to.y = 0;
  float len = glm::length(to);
  if (len < 1e-5f) return glm::vec3(0);
  float v = a.speed;
  // The highest speed from which the agent can still stop in the distance left, from v² = 2ad.
  // With acceleration 8 and no stopping distance, 0.25 left allows 2, while 1 left allows 4 and so
  // the default speed of 3.5 stands.
  if (a.autoBraking && a.acceleration > 0)
    v = std::min(v, std::sqrt(2 * a.acceleration * (remaining - a.stoppingDistance)));
  return to / len * v;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<nav_detail::AgentState>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  if (auto* sys = gameObject().world().GetSystem<NavMeshSystem>()) sys->Add(*this);
}

// The destination and `wantsPath` survive, so enabling the agent again plans the same walk from
// wherever the object then is.
void NavMeshAgent::OnDisable() {
  if (system_) system_->Remove(*this);
  state_->placed = false;
  state_->velocity = glm::vec3(0);
}

// Starts over from the transform's position: finds the nearest polygon within the mesh's search
// extents and resets the corridor to it. With no mesh or no polygon nearby the agent stays
// unplaced, and Tick tries again on its next call. The transform itself is not moved here.
void NavMeshAgent::Replace() {
  AgentState& s = *state_;
  s.placed = false;
  s.hasPath = false;
  s.mesh = system_ ? system_->navMesh().data() : nullptr;
  if (!s.mesh) return;
  glm::vec3 p = transform().position();
  dtPolyRef ref = 0;
  float nearest[3];
  s.mesh->query->findNearestPoly(&p.x, s.mesh->extents, &s.mesh->filter, &ref, nearest);
  if (!ref) return;
  s.corridor.reset(ref, nearest);
  s.placed = true;
  s.seenVersion = transform().version();
  if (s.wantsPath) Plan();
}

// Needs a placed agent, as it starts from the corridor's first polygon. On failure `hasPath` is
// false but `wantsPath` stays set, so a later Replace tries the same destination again.
bool NavMeshAgent::Plan() {
  AgentState& s = *state_;
  s.hasPath = false;
  const MeshData& m = *s.mesh;
  dtPolyRef endRef = 0;
  float end[3];
  m.query->findNearestPoly(&s.destination.x, m.extents, &m.filter, &endRef, end);
  if (!endRef) return false;
  dtPolyRef path[nav_detail::kMaxPathPolys];
  int n = 0;
  dtStatus st = m.query->findPath(s.corridor.getFirstPoly(), endRef, s.corridor.getPos(), end, &m.filter, path, &n,
                                  nav_detail::kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // Out of reach: walk to the nearest point that is not.
  if (path[n - 1] != endRef) m.query->closestPointOnPoly(path[n - 1], end, end, nullptr);
  s.corridor.setCorridor(end, path, n);
  s.hasPath = true;
  return true;
}

// Catches up with moves made by other code. Without a new version it returns at once, and a
// difference under 1e-4 is ignored. If the corridor cannot follow, or ends up more than 0.5 away
// horizontally, the agent is placed and planned afresh.
void NavMeshAgent::FollowTransform() {
  AgentState& s = *state_;
  Transform& t = transform();
  if (!s.placed || t.version() == s.seenVersion) return;
  s.seenVersion = t.version();
  glm::vec3 p = t.position();
  if (glm::distance(p, s.pos()) < 1e-4f) return;
  // A short move slides the corridor along; a jump places the agent anew.
  if (!s.corridor.movePosition(&p.x, s.mesh->query.get(), &s.mesh->filter) ||
      glm::length(glm::vec2(p.x - s.pos().x, p.z - s.pos().z)) > 0.5f)
    Replace();
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
  AgentState& s = *state_;
  s.destination = point;
  s.wantsPath = true;
  if (!s.placed) {
    Replace();  // plans too, once placed
    return s.placed && s.hasPath;
  }
  // Brings the corridor up to the object's present place first, or the path would start from an
  // old position.
  FollowTransform();
  return Plan();
}

const glm::vec3& NavMeshAgent::destination() const { return state_->destination; }
bool NavMeshAgent::isStopped() const { return state_->stopped; }

void NavMeshAgent::SetStopped(bool stopped) {
  state_->stopped = stopped;
  if (stopped) state_->velocity = glm::vec3(0);
}

// Shrinks the corridor to the polygon underfoot, so the agent stays on the mesh. Clearing
// `wantsPath` keeps Replace from planning the old destination again.
void NavMeshAgent::ResetPath() {
  state_->wantsPath = false;
  state_->hasPath = false;
  if (state_->placed) state_->corridor.reset(state_->corridor.getFirstPoly(), state_->corridor.getPos());
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
  transform().SetPosition(point);
  Replace();
  if (state_->placed && updatePosition) {
    transform().SetPosition(state_->pos());
    // Snapping to the mesh changed the version after Replace had recorded it; without this the
    // next tick would take the snap for an outside move.
    state_->seenVersion = transform().version();
  }
  return state_->placed;
}

bool NavMeshAgent::isOnNavMesh() const { return state_->placed; }
bool NavMeshAgent::hasPath() const { return state_->placed && state_->hasPath; }

std::vector<glm::vec3> NavMeshAgent::corners() const {
  std::vector<glm::vec3> out;
  if (!hasPath()) return out;
  Corners c;
  FindCorners(*state_, c, nav_detail::kMaxCorners);
  out.push_back(state_->pos());
  for (int i = 0; i < c.count; ++i) out.push_back(c.at(i));
  return out;
}

glm::vec3 NavMeshAgent::steeringTarget() const {
  if (!hasPath()) return nextPosition();
  Corners c;
  FindCorners(*state_, c, 4);  // the first is the agent's own place, dropped when it stands on it
  return c.count ? c.at(0) : nextPosition();
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0;
  Corners c;
  FindCorners(*state_, c, nav_detail::kMaxCorners);
  return Remaining(*state_, c);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath()) return glm::vec3(0);
  Corners c;
  FindCorners(*state_, c, nav_detail::kMaxCorners);
  return Desired(*state_, c, *this, Remaining(*state_, c));
}

glm::vec3 NavMeshAgent::velocity() const { return state_->velocity; }
glm::vec3 NavMeshAgent::nextPosition() const { return state_->placed ? state_->pos() : transform().position(); }

// One step of movement. Outside moves are taken in before corners are found, so steering starts
// from the real position.
void NavMeshAgent::Tick(float dt) {
  AgentState& s = *state_;
  if (!s.placed) Replace();
  if (!s.placed || dt <= 0) return;
  FollowTransform();
  if (s.stopped || !s.hasPath) {
    s.velocity = glm::vec3(0);
    return;
  }
  Corners c;
  FindCorners(s, c, nav_detail::kMaxCorners);
  float remaining = Remaining(s, c);
  glm::vec3 want = Desired(s, c, *this, remaining);
  glm::vec3 dv = want - s.velocity;
  // The change of velocity is limited as a vector, so turning costs acceleration just as speeding
  // up does. At 8 units and a dt of 0.02 it changes by at most 0.16 per tick.
  float maxDv = acceleration * dt;
  if (acceleration > 0 && glm::length(dv) > maxDv) dv *= maxDv / glm::length(dv);
  s.velocity += dv;
  // The velocity is still updated; the corridor advances in FollowTransform once that code has
  // moved the object.
  if (!updatePosition) return;  // the object is moved by its own code

  glm::vec3 step = s.velocity * dt;
  // Never past the end: the last step lands on it.
  if (c.count == 1 && c.endsPath()) {
    glm::vec3 to = c.at(0) - s.pos();
    to.y = 0;
    if (glm::length(step) >= glm::length(to)) {
      step = to;
      // `remaining` includes height, `to` does not. The agent comes to rest only if what is left
      // after this step is within the stopping range.
      if (remaining - glm::length(to) <= std::max(stoppingDistance, nav_detail::kArrived)) s.velocity = glm::vec3(0);
    }
  }
  glm::vec3 next = s.pos() + step;
  // The corridor keeps the move on the mesh surface, so the object takes the position it arrives
  // at rather than `next`, height included.
  s.corridor.movePosition(&next.x, s.mesh->query.get(), &s.mesh->filter);
  Transform& t = transform();
  t.SetPosition(s.pos());
  if (updateRotation && glm::length(glm::vec2(s.velocity.x, s.velocity.z)) > 0.1f) {
    // Turn about the vertical towards the way it walks; +z is forward.
    float want = std::atan2(s.velocity.x, s.velocity.z);
    glm::vec3 f = t.forward();
    float have = std::atan2(f.x, f.z);
    // Wraps the difference so the agent turns the short way: from -170 to 170 degrees the raw 340
    // becomes -20.
    float delta = std::remainder(want - have, 2 * glm::pi<float>());
    float maxTurn = glm::radians(angularSpeed) * dt;
    float yaw = have + std::clamp(delta, -maxTurn, maxTurn);
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  }
  s.seenVersion = t.version();
}

}  // namespace ss
