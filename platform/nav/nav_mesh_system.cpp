/*
 * Owns one world's navigation mesh, builds it from scene colliders or given geometry, and drives
 * the agents registered with it. A scene build is only noted while the world is loading, and
 * BeginFrame carries it out once loading is over. A successful Build places each registered agent
 * on the new mesh, because their corridors refer to the old one. EndFrame then ticks the agents.
 */
#include "platform/nav/nav_mesh_system.h"

#include <algorithm>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ss {

// Picks up agents enabled before the system existed, whose OnEnable found no system to join.
NavMeshSystem::NavMeshSystem(World& world) : world_(world) {
  for (NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>())
    if (a->isActiveAndEnabled()) Add(*a);
}

// Clears the back pointers, so an agent disabled later does not call Remove on a destroyed system.
NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : agents_) a->system_ = nullptr;
}

NavMeshSource NavMeshSystem::CollectStaticGeometry(World& world) {
  NavMeshSource src;
  for (Collider* c : world.FindObjectsOfType<Collider>()) {
    // A rigid body on the object or above it means the collider can move, so it is left out of the
    // fixed mesh.
    if (!c->enabled() || c->isTrigger() || c->gameObject().GetComponentInParent<Rigidbody>()) continue;
    const glm::mat4& toWorld = c->transform().localToWorld();
    ColliderShape s = c->shape();
    switch (s.kind) {
      case ColliderShape::Kind::Box:
        src.AddBox(toWorld, s.center, s.size);
        break;
      case ColliderShape::Kind::Sphere:  // rounded scenery counts by its bounding box
        src.AddBox(toWorld, s.center, glm::vec3(2 * s.radius));
        break;
      case ColliderShape::Kind::Capsule: {
        glm::vec3 size(2 * s.radius);
        // The height includes the round ends, so it counts as at least the diameter: radius 0.5
        // and height 2 along axis 1 give a box of 1 by 2 by 1.
        size[s.axis] = std::max(s.height, 2 * s.radius);
        src.AddBox(toWorld, s.center, size);
        break;
      }
      case ColliderShape::Kind::Mesh:
        if (s.mesh) src.AddTriangles(toWorld, s.mesh->vertices, s.mesh->indices);
        break;
    }
  }
  return src;
}

void NavMeshSystem::BuildFromScene(const NavMeshSettings& settings) {
  pendingSettings_ = settings;
  buildPending_ = true;
  // In a live world the build happens within this call.
  if (!world_.loading()) BeginFrame();
}

bool NavMeshSystem::Build(const NavMeshSource& source, const NavMeshSettings& settings, std::string* error) {
  std::string why;
  bool ok = mesh_.Build(source, settings, &why);
  lastError_ = ok ? std::string() : why;
  if (error) *error = lastError_;
  Trace::Event(ok ? "navmesh_built" : "navmesh_failed",
               {{"polygons", mesh_.polygonCount()}, {"triangles", source.indices.size() / 3}, {"error", why}});
  if (ok)
    for (NavMeshAgent* a : agents_) a->Replace();
  return ok;
}

void NavMeshSystem::BeginFrame() {
  if (!buildPending_ || world_.loading()) return;
  buildPending_ = false;
  Build(CollectStaticGeometry(world_), pendingSettings_);
}

void NavMeshSystem::EndFrame() {
  float dt = static_cast<float>(world_.time().deltaTime);
  // Agents may be added or removed by what moving does (none today); walk a copy.
  std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents)
    if (a->system_ == this) a->Tick(dt);
}

// Sets `system_` before Replace, which reads the mesh through it. Adding an agent twice does
// nothing.
void NavMeshSystem::Add(NavMeshAgent& agent) {
  if (agent.system_ == this) return;
  agent.system_ = this;
  agents_.push_back(&agent);
  agent.Replace();
}

void NavMeshSystem::Remove(NavMeshAgent& agent) {
  if (agent.system_ != this) return;
  agent.system_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace ss
