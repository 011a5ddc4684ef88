/*
 * Sets up window, renderer, UI events and input for a world, then runs its frames one after
 * another. Each pass pumps events, calls the optional hook, picks a time step, steps the world and
 * swaps. A window that cannot open or a renderer that cannot attach prints its error and returns
 * 1.
 */
#include "platform/render/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/engine/world.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/ui/event_system.h"

namespace ss {

int RunWindowed(World& world, const WindowOptions& o) {
  WindowConfig config;
  config.width = o.width;
  config.height = o.height;
  config.fullscreen = o.fullscreen;
  // A counted run (a screenshot, a timing) goes as fast as it can.
  config.vsync = o.vsync && o.frames < 0;
  std::string error;
  auto window = Window::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "shiftstrike: %s\n", error.c_str());
    return 1;
  }
  RenderSystem& renderer = EnsureRenderSystem(world);
  if (!renderer.AttachGl(window->gles(), error)) {
    std::fprintf(stderr, "shiftstrike: renderer: %s\n", error.c_str());
    return 1;
  }
  if (!world.GetSystem<EventSystem>()) world.AddSystem(std::make_unique<EventSystem>(world));
  if (auto* input = world.GetSystem<InputSystem>()) {
    SdlInputSource* controls = input->AddSource(std::make_unique<SdlInputSource>());
    controls->OpenControllers();
    // A finger that lands on a button or a slider is the UI's, not a drag of
    // the joystick or the look pad.
    Window* w = window.get();
    controls->touchTakenByUi = [&world, w](glm::vec2 at) {
      auto* events = world.GetSystem<EventSystem>();
      // The touch arrives as fractions with y downwards, while the UI wants pixels with y upwards:
      // (0.25, 0.25) in a 1280x720 drawable becomes (320, 540).
      glm::vec2 screen(at.x * static_cast<float>(w->drawableWidth()), (1 - at.y) * static_cast<float>(w->drawableHeight()));
      return events && events->RaycastGraphic(screen) != nullptr;
    };
    window->SetGameInput(controls);
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double fixed = o.fixedDeltaSeconds;
  if (fixed <= 0 && o.frames >= 0 && !o.screenshot.empty()) fixed = 1.0 / 60.0;  // the same picture every run
  for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    if (!window->PumpEvents(world)) break;
    if (o.beforeFrame && !o.beforeFrame()) break;
    auto now = Clock::now();
    // Real time is capped at 0.1 s, so a 3 s stall moves the game on by only 0.1 s rather than one
    // huge step.
    double dt = fixed > 0 ? fixed : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
    last = now;
    // Frames count from 0, so with `frames` = 3 this fires at frame 2. An open-ended run never
    // matches and takes no screenshot.
    if (!o.screenshot.empty() && frame == o.frames - 1) RequestScreenshot(o.screenshot);
    world.Step(dt);
    window->Swap();
  }
  // Done while `window`, and with it the GL context, still exists; both go when the function
  // returns.
  renderer.DetachGl();
  return 0;
}

}  // namespace ss
