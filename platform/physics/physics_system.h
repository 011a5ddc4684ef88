#pragma once
// The physics of one world. Add it once, before the scene is built:
//   world.AddSystem(std::make_unique<PhysicsSystem>(world));
// Each physics step (0.02 s of scaled time; none while the time scale is 0)
// it takes in transforms moved by code, advances the simulation by exactly
// that step, writes the moving bodies' placements back, and then delivers
// the contacts that began and ended, exits before enters, in the order the
// colliders were created.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/system.h"
#include "platform/physics/physics.h"

namespace ss {

class World;
namespace physics_detail {
class Simulation;
}

class PhysicsSystem : public EngineSystem {
 public:
  static constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};

  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void FixedStep(double dt) override;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit, bool hitTriggers);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t layerMask, bool hitTriggers);
  void SyncTransforms();

  World& world() const { return world_; }
  physics_detail::Simulation& simulation() { return *sim_; }

 private:
  World& world_;
  std::unique_ptr<physics_detail::Simulation> sim_;
};

}  // namespace ss
