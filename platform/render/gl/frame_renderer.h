#pragma once
// Draws one frame of a world with GL: for every active camera in depth
// order the sun's shadow map, the opaque pass (sorted by material), the sky,
// transparent objects, particles and trails; then the user interface. The
// GL context must be current on the calling thread for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ss {
class World;
}

namespace ss::gl {

struct FrameStats {
  int drawCalls = 0;
  long triangles = 0;
  int visible = 0;
  int culled = 0;
};

class FrameRenderer {
 public:
  // Null (and `error` filled) when the shaders do not build.
  static std::unique_ptr<FrameRenderer> Create(bool gles, std::string& error);
  ~FrameRenderer();

  void Draw(const World& world, int width, int height);
  // The frame just drawn, RGBA, top row first.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  const FrameStats& stats() const;

  struct Impl;

 private:
  explicit FrameRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ss::gl
