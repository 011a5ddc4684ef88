#pragma once
// The windowed frame loop: opens the window, attaches the renderer to the
// world, then pumps events, steps the world and shows each frame until the
// window closes, the game quits, or `frames` frames have run. With a
// screenshot path the last frame is also written as a PNG (this works under
// a virtual X server with the software renderer).
#include <functional>
#include <string>

namespace ss {

class World;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  long frames = -1;            // < 0: until closed
  std::string screenshot;      // written after the last of `frames`
  double fixedDeltaSeconds = 0;  // > 0: every frame advances exactly this (reproducible runs)
  // Called before every frame (the automation script runs here); false
  // ends the loop.
  std::function<bool()> beforeFrame;
};

// Returns the process exit code: 0, or 1 when no window could be opened.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace ss
