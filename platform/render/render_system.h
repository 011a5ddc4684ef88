#pragma once
// The renderer's place in the frame. Headless worlds carry it too and it
// costs nothing there: with no GL attached, Render() only drops screenshot
// requests it cannot serve. The window attaches GL once its context is
// current.
#include <memory>
#include <string>

#include "platform/engine/system.h"
#include "platform/render/gl/frame_renderer.h"

namespace ss {

class World;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  bool AttachGl(bool gles, std::string& error);
  void DetachGl();
  bool hasGl() const { return frame_ != nullptr; }
  const gl::FrameStats* stats() const { return frame_ ? &frame_->stats() : nullptr; }

  void Render() override;

 private:
  World& world_;
  std::unique_ptr<gl::FrameRenderer> frame_;
};

// The world's render system, added on first use.
RenderSystem& EnsureRenderSystem(World& world);

}  // namespace ss
