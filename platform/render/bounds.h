#pragma once
// An axis-aligned box, empty until something is added to it.
#include <cfloat>

#include <glm/glm.hpp>

namespace ss {

struct Bounds {
  glm::vec3 min{FLT_MAX};
  glm::vec3 max{-FLT_MAX};

  bool empty() const { return min.x > max.x; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty() ? glm::vec3(0) : max - min; }
  void Add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Bounds& b) {
    if (b.empty()) return;
    Add(b.min);
    Add(b.max);
  }
  // The box around this one carried by a transform.
  Bounds Transformed(const glm::mat4& m) const {
    Bounds out;
    if (empty()) return out;
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1));
    glm::vec3 e = (max - min) * 0.5f;
    glm::vec3 r(0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i] += glm::abs(m[j][i]) * e[j];
    out.min = c - r;
    out.max = c + r;
    return out;
  }
};

}  // namespace ss
