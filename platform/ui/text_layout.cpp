/*
 * Decodes the text to code points, cuts them into lines held as index ranges, then aligns each
 * line and emits a quad per drawn glyph. Measuring and placing share one scaled advance, so line
 * widths agree with pen positions. Without a font the result has no lines or quads, but caretStops
 * still has one entry per code point plus one, at the rectangle's top left.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace ss {

namespace {

struct Line {
  size_t begin, end;  // code point range, without the break
  float width;
};

// Anchors count row by row from the top, three to a row: value 5 gives column 2 and row 1, the
// right edge at middle height.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

TextLayout LayoutText(const std::string& text, const Text& style, const UiRect& rect) {
  TextLayout out;
  Font* font = Font::Get(style.fontStyle);
  std::vector<uint32_t> cps = DecodeUtf8(text);
  out.caretStops.assign(cps.size() + 1, glm::vec2(rect.min.x, rect.max.y));
  if (!font) return out;
  float scale = style.fontSize / Font::kBasePixels;
  auto advance = [&](size_t i) {
    float a = font->GetGlyph(cps[i]).advance;
    if (i + 1 < cps.size()) a += font->Kerning(cps[i], cps[i + 1]);
    return a * scale;
  };

  std::vector<Line> lines;
  float maxWidth = rect.size().x;
  size_t begin = 0;
  float x = 0;
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == '\n') {
      lines.push_back({begin, i, x});
      begin = i + 1;
      x = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    float a = advance(i);
    // The i > begin test keeps at least one character on each line, so a very narrow rectangle
    // still makes progress. A space never causes a break itself.
    if (style.wrap && i > begin && x + a > maxWidth + 0.01f && cps[i] != ' ') {
      if (lastSpace != SIZE_MAX) {
        lines.push_back({begin, lastSpace, widthAtSpace});
        begin = lastSpace + 1;
        x = 0;
        // Characters after the space move to the new line and are measured again. With advances of
        // 10 and a width of 45, "ab cd" overflows at 'd': the line ends with width 20 and x
        // restarts at 10 for 'c'.
        for (size_t k = begin; k < i; ++k) x += advance(k);
      } else {
        lines.push_back({begin, i, x});
        begin = i;
        x = 0;
      }
      lastSpace = SIZE_MAX;
    }
    if (cps[i] == ' ') {
      lastSpace = i;
      widthAtSpace = x;
    }
    x += a;
  }
  // Pushed even for empty text, so lines is never empty and size() - 1 below cannot wrap.
  lines.push_back({begin, cps.size(), x});

  out.lines = static_cast<int>(lines.size());
  out.ascent = font->ascent() * scale;
  out.lineHeight = (font->ascent() - font->descent() + font->lineGap()) * scale * style.lineSpacing;
  float blockHeight = out.lineHeight * static_cast<float>(lines.size() - 1) + (font->ascent() - font->descent()) * scale;
  float top = rect.max.y;
  if (Row(style.alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
  if (Row(style.alignment) == 2) top = rect.min.y + blockHeight;

  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    out.width = std::max(out.width, line.width);
    float penX = rect.min.x;
    if (Column(style.alignment) == 1) penX = rect.center().x - line.width * 0.5f;
    if (Column(style.alignment) == 2) penX = rect.max.x - line.width;
    float baseline = top - out.ascent - out.lineHeight * static_cast<float>(l);
    for (size_t i = line.begin; i < line.end; ++i) {
      // When a word is split without a space, the previous line's end is this line's begin, and
      // this write moves that stop to the new line.
      out.caretStops[i] = {penX, baseline};
      const Glyph& g = font->GetGlyph(cps[i]);
      if (g.drawn) {
        glm::vec2 mn = glm::vec2(penX, baseline) + g.offset * scale;
        out.quads.push_back({mn, mn + glm::vec2(g.atlasRect.z, g.atlasRect.w) * scale, g.atlasRect});
      }
      penX += advance(i);
    }
    // The stop after a line's last character (and at a break) ends the line.
    out.caretStops[line.end] = {penX, baseline};
  }
  return out;
}

}  // namespace ss
