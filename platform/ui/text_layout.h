#pragma once
// Lays a text out in a rectangle: lines broken at '\n' and, when wrapping,
// at the last space that fits; each line aligned; glyph quads in the
// rectangle's units. Also gives the caret stops an input field needs.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ss {

struct GlyphQuad {
  glm::vec2 min, max;       // rectangle units
  glm::ivec4 atlasRect{0};  // in the glyph atlas
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  // Pen position on the baseline before each code point, and after the last.
  std::vector<glm::vec2> caretStops;
  float lineHeight = 0;
  float ascent = 0;  // in rectangle units
  int lines = 0;
  float width = 0;   // of the widest line
};

TextLayout LayoutText(const std::string& text, const Text& style, const UiRect& rect);

}  // namespace ss
