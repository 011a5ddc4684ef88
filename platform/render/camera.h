#pragma once
// A perspective camera. Active cameras draw in order of `depth` (higher on
// top); the first one clears to the sky, later ones only clear depth unless
// they ask for a solid colour. Screen points are pixels from the bottom-left
// corner; viewport points run 0..1 with z the distance in front.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/live_list.h"

namespace ss {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  enum class Clear { Skybox, SolidColor, Depth };

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Clear clearFlags = Clear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The enabled camera tagged "MainCamera", else the deepest enabled one.
  static Camera* main();
  static const LiveList<Camera>& Live() { return live_; }

  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline LiveList<Camera> live_;
  long liveSlot_ = -1;
};

}  // namespace ss
