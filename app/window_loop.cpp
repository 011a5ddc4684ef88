/*
 * Runs the game in the platform's window loop by giving it a callback for each frame. The callback
 * ticks the script, then tests the time limit, and returns false to end the run.
 */
#include "app/window_loop.h"

#include <cstdio>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_loop.h"

int RunWindowedGame(ss::World& world, const Options& options, Script* script) {
  ss::WindowOptions w;
  w.frames = options.frames;
  w.screenshot = options.screenshot;
  int code = 0;
  long frames = 0;
  if (script)
    script->takeScreenshot = [](const std::string& file) {
      ss::RequestScreenshot(file);
      return true;
    };
  w.beforeFrame = [&]() {
    if (script) {
      Script::Status s = script->Tick(world);
      if (s == Script::Status::Failed) {
        std::fprintf(stderr, "shiftstrike: %s\n", script->error().c_str());
        ss::Trace::Event("script_failed", {{"error", script->error()}});
        code = 3;
        return false;
      }
      // A script that has run out of commands does not end the run; the window stays open.
      if (s == Script::Status::Quit) return false;
    }
    if (options.seconds >= 0 && world.time().unscaledTime + 1e-9 >= options.seconds) return false;
    ++frames;
    return true;
  };
  // A nonzero result from the platform loop wins over the script's code and skips the quit event.
  if (int failed = ss::RunWindowed(world, w)) return failed;
  ss::Trace::Event("quit", {{"frames", frames}});
  return code;
}
