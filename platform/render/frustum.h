#pragma once
// The six planes of a view-projection, for throwing away what is off screen.
#include <array>

#include <glm/glm.hpp>

#include "platform/render/bounds.h"

namespace ss {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool Intersects(const Bounds& b) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace ss
