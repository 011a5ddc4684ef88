/*
 * Picks the main camera and converts between world, viewport and screen coordinates. Enabled
 * cameras enter themselves in live_, which main() searches. Points go through the view and
 * projection matrices; rays take the inverse of the same product, so both directions agree.
 * Viewport coordinates run from 0 to 1 across the view, and the screen versions scale them by the
 * Screen size.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace ss {

// The first live camera tagged MainCamera wins whatever its depth. Otherwise the greatest depth
// does, the earlier in the list on a tie; nullptr if none is live.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (size_t i = 0; i < live_.size(); ++i) {
    Camera* c = live_[i];
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::mat4 Camera::viewMatrix() const {
  // The world is left-handed (+x right, +y up, +z forward), so are the
  // camera's view and projection.
  const Transform& t = transform();
  glm::vec3 p = t.position();
  return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // w is 0 for a point in the camera's own plane, and the substitute avoids dividing by zero.
  // Behind the camera w is negative and x and y come out mirrored, so callers should check that z
  // is positive.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
  glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  // Depth -1 is the near plane and 1 the far plane, matching the NO projection. The ray therefore
  // starts on the near plane, not at the camera's position.
  glm::vec4 a = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, -1, 1);
  glm::vec4 b = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, 1, 1);
  glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
  return {pa, glm::normalize(pb - pa)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
  return ViewportPointToRay({s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height())});
}

void Camera::OnEnable() { live_.Add(this, liveSlot_); }
void Camera::OnDisable() { live_.Remove(liveSlot_); }

}  // namespace ss
