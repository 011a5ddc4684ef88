#pragma once
// A ribbon behind a moving object (missiles, the flying car's wing tips):
// the object's positions over the last `time` seconds, drawn facing the
// camera, narrowing and fading along its length.
#include <deque>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/gradient.h"
#include "platform/render/live_list.h"

namespace ss {

class TrailRenderer : public Behaviour {
 public:
  float time = 0.5f;
  float startWidth = 0.3f;
  float endWidth = 0;
  Gradient color{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  float minVertexDistance = 0.2f;
  bool emitting = true;
  bool additive = true;

  struct Point {
    glm::vec3 position;
    float born;
  };
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  static const LiveList<TrailRenderer>& Live() { return live_; }

 private:
  std::deque<Point> points_;
  static inline LiveList<TrailRenderer> live_;
  long liveSlot_ = -1;
};

}  // namespace ss
