/*
 * Keeps an RGBA8 image in memory and paints it pixel by pixel or in blocks, with colours passing
 * through Pack and Unpack on the way in and out. Both sizes are at least 1, so GetPixel has a
 * pixel to clamp to. Resize bumps `version` itself; after Fill, SetPixel or FillRect the caller
 * has to do it.
 */
#include "platform/render/texture.h"

#include <algorithm>

namespace ss {

Texture::Texture(std::string textureName, int width, int height)
    : name(std::move(textureName)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0xffffffffu) {}

uint32_t Texture::Pack(glm::vec4 c) {
  // Clamps first, then adds 0.5 so that the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  // Red ends up in the lowest byte, alpha in the highest.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

glm::vec4 Texture::Unpack(uint32_t p) {
  return glm::vec4(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, (p >> 24) & 0xff) / 255.0f;
}

void Texture::Fill(glm::vec4 color) { std::fill(pixels_.begin(), pixels_.end(), Pack(color)); }

void Texture::SetPixel(int x, int y, glm::vec4 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Pack(color);
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return Unpack(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Texture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  std::vector<uint32_t> px(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < std::min(height, height_); ++y)
    for (int x = 0; x < std::min(width, width_); ++x)
      px[static_cast<size_t>(y) * width + x] = pixels_[static_cast<size_t>(y) * width_ + x];
  // The copy above indexes the old pixels with the old width_, so the members change only after
  // it.
  pixels_ = std::move(px);
  width_ = width;
  height_ = height;
  ++version;
}

// x1 and y1 are exclusive: (0, 0, 2, 2) paints four pixels.
void Texture::FillRect(int x0, int y0, int x1, int y1, glm::vec4 color) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  uint32_t p = Pack(color);
  for (int y = y0; y < y1; ++y)
    std::fill(pixels_.begin() + static_cast<long>(y) * width_ + x0, pixels_.begin() + static_cast<long>(y) * width_ + x1, p);
}

}  // namespace ss
