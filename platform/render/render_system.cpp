/*
 * Draws the world through a GL frame renderer and serves screenshot requests. Render draws only
 * between a successful AttachGl and DetachGl; otherwise it takes a waiting request and reports it
 * as failed. EnsureRenderSystem looks for an existing system before adding one.
 */
#include "platform/render/render_system.h"

#include <cstdio>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/render/screen.h"
#include "platform/render/screenshot.h"

namespace ss {

RenderSystem::RenderSystem(World& world) : world_(world) {}
RenderSystem::~RenderSystem() = default;

// On failure `frame_` is null, so Render falls back to its headless path.
bool RenderSystem::AttachGl(bool gles, std::string& error) {
  frame_ = gl::FrameRenderer::Create(gles, error);
  return frame_ != nullptr;
}

void RenderSystem::DetachGl() { frame_.reset(); }

void RenderSystem::Render() {
  if (!frame_) {
    // Taking the request also clears it, so the message is printed once per request, not every
    // frame.
    if (auto path = TakeScreenshotRequest()) {
      std::fprintf(stderr, "screenshot %s: nothing is drawn without a window (run without --headless)\n", path->c_str());
      Trace::Event("screenshot", {{"path", *path}, {"ok", false}, {"error", "headless"}});
    }
    return;
  }
  int w = Screen::width(), h = Screen::height();
  frame_->Draw(world_, w, h);
  if (auto path = TakeScreenshotRequest()) {
    std::string error;
    // Reads back with the same w and h that were drawn, so pixels and file agree in size.
    bool ok = WritePng(*path, w, h, frame_->ReadPixels(w, h), error);
    if (!ok) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    Trace::Event("screenshot", {{"path", *path}, {"ok", ok}, {"width", w}, {"height", h}});
  }
}

RenderSystem& EnsureRenderSystem(World& world) {
  if (auto* r = world.GetSystem<RenderSystem>()) return *r;
  return *world.AddSystem(std::make_unique<RenderSystem>(world));
}

}  // namespace ss
