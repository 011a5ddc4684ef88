#pragma once
// Draws the canvases over the 3D frame from the draw list the UI builds
// (platform/ui): one call per sprite texture change, usually one per canvas.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/gl/program.h"
#include "platform/ui/ui_draw_list.h"

namespace ss {
class World;
}

namespace ss::gl {

class GpuResources;

class UiPass {
 public:
  ~UiPass();
  bool Build(bool gles, std::string& error);
  // Returns the number of draw calls made.
  int Draw(const World& world, GpuResources& res, int width, int height);

 private:
  Program program_;
  GLint matrix_ = -1, sprites_ = -1, glyphs_ = -1, sharp_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  UiDrawList list_;
};

}  // namespace ss::gl
