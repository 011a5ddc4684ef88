#pragma once
// Walks its object over the navigation mesh to a destination: it plans the
// path, steers along its corners at `speed` (turning at `angularSpeed`,
// speeding up and braking at `acceleration`) and stops within
// `stoppingDistance` of the end.
//
// Held (SetStopped(true)), it keeps its destination and path but does not
// move; released, it goes on. With updatePosition off it only plans and
// steers: it follows its object wherever code puts it, and the code reads
// desiredVelocity or the path corners to move the object itself.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace ss {

class NavMeshSystem;
namespace nav_detail {
struct AgentState;
}

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;
  float stoppingDistance = 0;
  bool autoBraking = true;  // slow down so as to stop at the end, not overshoot it
  bool updatePosition = true;
  bool updateRotation = true;

  NavMeshAgent();
  ~NavMeshAgent() override;

  // Plans a path at once; false when the agent or the point is off the mesh.
  bool SetDestination(const glm::vec3& point);
  const glm::vec3& destination() const;
  bool isStopped() const;
  void SetStopped(bool stopped);
  void ResetPath();
  // Puts the agent at `point` on the mesh, keeping its destination.
  bool Warp(const glm::vec3& point);

  bool isOnNavMesh() const;
  bool hasPath() const;
  bool pathPending() const { return false; }  // paths are planned at once
  // The corners still ahead, the agent's own place first, the end last.
  std::vector<glm::vec3> corners() const;
  glm::vec3 steeringTarget() const;
  float remainingDistance() const;
  // Where it wants to go, at its speed (also while held: drivers read it).
  glm::vec3 desiredVelocity() const;
  glm::vec3 velocity() const;
  glm::vec3 nextPosition() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;
  void Replace();  // (re)place on the current mesh and plan again
  void Tick(float dt);
  void FollowTransform();
  bool Plan();

  NavMeshSystem* system_ = nullptr;
  std::unique_ptr<nav_detail::AgentState> state_;
};

}  // namespace ss
