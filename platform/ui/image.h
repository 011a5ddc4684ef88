#pragma once
// A UI image: a colour, an optional sprite and a fill amount (0..1) for bars
// that fill. Disabling the component hides the image, not its object.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace ss {

struct Sprite {
  std::string name;
};

class Image : public Behaviour {
 public:
  glm::vec4 color{1, 1, 1, 1};
  std::shared_ptr<Sprite> sprite;
  bool filled = false;
  float fillAmount = 1;
};

}  // namespace ss
