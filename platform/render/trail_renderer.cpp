/*
 * Records where a moving object has been as a queue of timed points, oldest first, and lists
 * enabled trails in live_.
 */
#include "platform/render/trail_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace ss {

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  // Old points expire before this test, so a trail that stops emitting still shrinks away instead
  // of freezing.
  if (!emitting) return;
  glm::vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
  else
    points_.back() = {p, points_.back().born};  // the head follows the object between points
}

void TrailRenderer::OnEnable() { live_.Add(this, liveSlot_); }
void TrailRenderer::OnDisable() {
  live_.Remove(liveSlot_);
  points_.clear();
}

}  // namespace ss
