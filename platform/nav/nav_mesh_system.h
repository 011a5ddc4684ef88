#pragma once
// Navigation for one world: its mesh and the agents walking on it. Add it
// once, like the physics:
//   world.AddSystem(std::make_unique<NavMeshSystem>(world));
// A scene's content asks for its mesh with BuildFromScene() while it builds;
// the mesh is made as soon as the scene is live, before any behaviour's first
// frame. Agents move at the end of every frame, after LateUpdate.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system.h"
#include "platform/nav/nav_mesh.h"

namespace ss {

class NavMeshAgent;
class World;

class NavMeshSystem : public EngineSystem {
 public:
  explicit NavMeshSystem(World& world);
  ~NavMeshSystem() override;

  // From the static colliders (no rigid body above them, not triggers) of
  // what is active: now, or once the scene under construction is live.
  void BuildFromScene(const NavMeshSettings& settings = {});
  // From explicit geometry, at once. Agents are placed on the new mesh.
  bool Build(const NavMeshSource& source, const NavMeshSettings& settings = {}, std::string* error = nullptr);
  static NavMeshSource CollectStaticGeometry(World& world);

  const NavMesh& navMesh() const { return mesh_; }
  // Why the last build failed; empty after a good one.
  const std::string& lastError() const { return lastError_; }

  void BeginFrame() override;
  void EndFrame() override;

  // Agents register while they are active and enabled.
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);

 private:
  World& world_;
  NavMesh mesh_;
  std::vector<NavMeshAgent*> agents_;
  bool buildPending_ = false;
  NavMeshSettings pendingSettings_;
  std::string lastError_;
};

}  // namespace ss
