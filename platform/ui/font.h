#pragma once
// Fonts drawn from a glyph atlas: each character is rasterised once, as a
// signed distance field at a base size, into one atlas texture shared by all
// fonts, so text of any size stays sharp and all text draws with the same
// texture. Characters are added as they are first needed, so every
// character the font file has can be shown.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/text.h"

namespace ss {

class Texture;

struct Glyph {
  glm::ivec4 atlasRect{0};  // x, y, w, h in atlas pixels (row 0 at the bottom)
  glm::vec2 offset{0};      // quad's bottom-left from the pen on the baseline, base pixels, y up
  float advance = 0;        // base pixels
  bool drawn = false;       // false for blanks (space)
};

class Font {
 public:
  static constexpr float kBasePixels = 32;
  static constexpr int kPadding = 5;

  // The game's font in a style, loaded on first use; null when no font file
  // can be found (text then takes space but draws nothing).
  static Font* Get(FontStyle style);
  static Texture& Atlas();

  bool Load(const std::string& path, std::string& error);
  const Glyph& GetGlyph(uint32_t codepoint);
  float Kerning(uint32_t left, uint32_t right) const;  // base pixels
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineGap() const { return lineGap_; }
  bool HasGlyph(uint32_t codepoint) const;

  Font();
  ~Font();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);
// Byte offsets of each code point start, plus the end.
std::vector<size_t> Utf8Boundaries(const std::string& s);

}  // namespace ss
