#pragma once
// A text label. Holds its string and look; the UI renderer draws it.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace ss {

class Text : public Behaviour {
 public:
  std::string text;
  glm::vec4 color{1, 1, 1, 1};
  float fontSize = 32;
};

}  // namespace ss
