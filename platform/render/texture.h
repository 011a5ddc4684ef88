#pragma once
// A texture kept in memory as RGBA8 pixels, row 0 at the bottom. Content
// paints them procedurally; the GL device uploads each once and again only
// when `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Repeat, Clamp };

  std::string name;
  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;
  bool mipmaps = true;
  unsigned version = 0;  // bump after painting so the GPU copy is refreshed

  Texture(std::string textureName, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  std::vector<uint32_t>& pixels() { return pixels_; }

  void Fill(glm::vec4 color);
  void SetPixel(int x, int y, glm::vec4 color);
  glm::vec4 GetPixel(int x, int y) const;
  // New size; the pixels that still fit keep their place (row 0 stays at
  // the bottom), new ones are transparent.
  void Resize(int width, int height);
  // Filled rectangle, clipped to the texture.
  void FillRect(int x0, int y0, int x1, int y1, glm::vec4 color);

  static uint32_t Pack(glm::vec4 color);
  static glm::vec4 Unpack(uint32_t rgba);

  // The GL device hangs its copy here; opaque to everyone else.
  mutable std::shared_ptr<void> gpu;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace ss
