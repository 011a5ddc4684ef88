/*
 * Loads font files and turns characters into distance-field glyphs, along with the UTF-8 splitting
 * that text needs. Font::Get finds and loads a font once per style; GetGlyph then rasterises a
 * character on its first request, places it in the atlas and caches the metrics. One packer serves
 * every font, so glyphs of both styles mix in a single texture. Empty font data marks a font that
 * is not loaded, and the glyph and kerning lookups check for it.
 */
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/render/texture.h"

namespace ss {

namespace {

// Shelf packing into the shared atlas; the atlas grows upward when full.
struct AtlasPacker {
  Texture texture{"glyph atlas", 1024, 512};
  int x = 1, y = 1, shelf = 0;
  AtlasPacker() {
    texture.Fill({0, 0, 0, 0});
    texture.mipmaps = false;
    texture.wrap = Texture::Wrap::Clamp;
  }
  // Keeps a one-pixel gap around each glyph: from x = 1, a 20-wide glyph moves x to 22. Growing
  // only adds height, so pixel rectangles already handed out keep their numbers. False means too
  // wide, or full at the 4096 limit.
  bool Place(int w, int h, int& outX, int& outY) {
    if (w + 2 > texture.width()) return false;
    if (x + w + 1 > texture.width()) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    while (y + h + 1 > texture.height()) {
      if (texture.height() >= 4096) return false;
      texture.Resize(texture.width(), texture.height() * 2);
    }
    outX = x;
    outY = y;
    x += w + 1;
    shelf = std::max(shelf, h);
    return true;
  }
};

AtlasPacker& Packer() {
  static AtlasPacker p;
  return p;
}

std::string FindFontFile(FontStyle style) {
  const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs;
  if (const char* d = std::getenv("SS_FONT_DIR")) dirs.emplace_back(d);
  dirs.emplace_back("assets/fonts");
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  for (const auto& d : dirs) {
    std::string path = d + "/" + file;
    if (std::ifstream(path).good()) return path;
  }
  return {};
}

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

Texture& Font::Atlas() { return Packer().texture; }

Font* Font::Get(FontStyle style) {
  static std::unique_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  int i = style == FontStyle::Bold ? 1 : 0;
  if (!tried[i]) {
    // Set before loading, so a failure is reported once and not retried.
    tried[i] = true;
    std::string path = FindFontFile(style);
    auto f = std::make_unique<Font>();
    std::string error = path.empty() ? "no DejaVu Sans font found (install fonts-dejavu-core)" : "";
    if (!path.empty() && f->Load(path, error)) {
      fonts[i] = std::move(f);
    } else {
      std::fprintf(stderr, "font: %s\n", error.c_str());
      if (i == 1) return Get(FontStyle::Normal);
    }
  }
  if (!fonts[i] && i == 1) return Get(FontStyle::Normal);
  return fonts[i].get();
}

bool Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // The fontinfo keeps pointing into this buffer, so it must live unchanged as long as the font is
  // used.
  impl_->data.assign(std::istreambuf_iterator<char>(in), {});
  if (impl_->data.empty() ||
      !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
    error = path + " is not a font";
    impl_->data.clear();
    return false;
  }
  impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, kBasePixels);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = static_cast<float>(a) * impl_->scale;
  descent_ = static_cast<float>(d) * impl_->scale;
  lineGap_ = static_cast<float>(g) * impl_->scale;
  return true;
}

bool Font::HasGlyph(uint32_t cp) const {
  return !impl_->data.empty() && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

const Glyph& Font::GetGlyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (impl_->data.empty()) return glyphs_[cp] = g;
  int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  // The substitute is cached under the missing code as well, so the next request ends at the first
  // lookup.
  if (index == 0 && cp != 0xFFFD && cp > 32) return glyphs_[cp] = GetGlyph(HasGlyph(0xFFFD) ? 0xFFFD : '?');
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
  g.advance = static_cast<float>(adv) * impl_->scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The outline sits at 128 and each pixel outwards loses 128 / 5 = 25.6, so the field reaches 0
  // just at the padding's edge.
  const float onEdge = 128, distScale = 128.0f / kPadding;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&impl_->info, impl_->scale, index, kPadding, static_cast<unsigned char>(onEdge), distScale, &w, &h, &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    int ax = 0, ay = 0;
    if (Packer().Place(w, h, ax, ay)) {
      Texture& t = Packer().texture;
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          float v = static_cast<float>(sdf[row * w + col]) / 255.0f;
          // Bitmap rows run top-down; the atlas has row 0 at the bottom.
          t.SetPixel(ax + col, ay + (h - 1 - row), {v, v, v, 1});
        }
      ++t.version;
      g.atlasRect = {ax, ay, w, h};
      // stb measures down from the baseline to the bitmap's top: yoff -25 with h 30 puts the
      // bottom at -5, below the baseline.
      g.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
      g.drawn = true;
    }
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  // Also reached when nothing was drawn or the atlas was full; the advance then still reserves the
  // space.
  return glyphs_[cp] = g;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  if (impl_->data.empty()) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
         impl_->scale;
}

std::vector<size_t> Utf8Boundaries(const std::string& s) {
  std::vector<size_t> out;
  size_t i = 0;
  while (i < s.size()) {
    out.push_back(i);
    auto c = static_cast<unsigned char>(s[i]);
    // An invalid lead byte counts as one, and the loop below stops at the first byte that is not a
    // continuation, so each byte falls in exactly one span. C3 A9 61 gives 0, 2, 3.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    size_t k = 1;
    while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
    i += k;
  }
  out.push_back(s.size());
  return out;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  auto b = Utf8Boundaries(s);
  for (size_t k = 0; k + 1 < b.size(); ++k) {
    size_t i = b[k], n = b[k + 1] - i;
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    size_t want = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // One result per span even on bad input, so code point k matches boundary k.
    if (want == 0 || want != n) {
      out.push_back(0xFFFD);
      continue;
    }
    cp = want == 1 ? c : want == 2 ? (c & 0x1F) : want == 3 ? (c & 0x0F) : (c & 0x07);
    // For C3 A9: 3 shifted by 6 is C0, and adding 29 gives E9 (hexadecimal).
    for (size_t j = 1; j < n; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

}  // namespace ss
