#pragma once
// Scene queries and global settings of the current world's physics.
// Queries see the bodies as the last physics step left them, plus colliders
// added since; call SyncTransforms first to see transforms moved by code
// since that step.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"

namespace ss {

class Collider;
class Rigidbody;
class Transform;

// Bit n of a mask stands for layer n (GameObject::layer, 0..31).
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

struct RaycastHit {
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  Ref<Collider> collider;

  Rigidbody* rigidbody() const;
  Transform* transform() const;  // the body's transform, else the collider's
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider on a layer of `layerMask` along the ray. Triggers
  // are passed through unless `hitTriggers`.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, RaycastHit* hit = nullptr, bool hitTriggers = false);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers, bool hitTriggers = false) {
    return Raycast(origin, direction, maxDistance, layerMask, &hit, hitTriggers);
  }
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                            bool hitTriggers = false);

  // Acts on every body from the next step on, sleeping ones included.
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);

  static void SyncTransforms();
};

}  // namespace ss
