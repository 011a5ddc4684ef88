#pragma once
// A UI image: a colour, an optional sprite and a fill amount (0..1) for bars
// that fill. Disabling the component hides the image, not its object.
// A sprite with a border is drawn nine-sliced (corners kept, middle
// stretched), so one rounded panel serves every size.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/graphic.h"

namespace ss {

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;  // none: plain colour
  glm::vec4 uv{0, 0, 1, 1};          // u0, v0, u1, v1 in the texture
  glm::vec4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels of the texture
  glm::vec2 pixelSize{0, 0};         // the sprite's own size in texture pixels
};

class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  bool filled = false;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the
  // bottom, 1 from the top. Radial: 0 from the top, 1 right, 2 bottom, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float borderScale = 1;  // nine-slice corners, reference units per sprite pixel
};

}  // namespace ss
