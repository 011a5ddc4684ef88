#pragma once
// Colour over a 0..1 span (a particle's life, a trail's length): keys sorted
// by time, linear between them, clamped at the ends.
#include <vector>

#include <glm/glm.hpp>

namespace ss {

struct Gradient {
  struct Key {
    float time;
    glm::vec4 color;
  };
  std::vector<Key> keys;

  Gradient() = default;
  Gradient(std::initializer_list<Key> k) : keys(k) {}
  glm::vec4 Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
        return glm::mix(keys[i - 1].color, keys[i].color, f);
      }
    return keys.back().color;
  }
};

}  // namespace ss
