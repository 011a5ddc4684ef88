#pragma once
// A text label. Holds its string (UTF-8, any character the font has) and
// look; the UI renderer lays it out in its rectangle and draws it from the
// glyph atlas. Labels let the pointer through to what lies under them (the
// button they name).
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/graphic.h"

namespace ss {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool wrap = true;  // break lines at the rectangle's width
  // A drop shadow behind the letters when its alpha is above zero; keeps
  // labels readable over a busy 3D scene.
  glm::vec4 shadowColor{0, 0, 0, 0};
  glm::vec2 shadowOffset{2, -2};

  Text() { raycastTarget = false; }
};

}  // namespace ss
