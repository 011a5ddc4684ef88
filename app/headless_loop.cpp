/*
 * Drives the world with no window, one fixed step a pass. Each pass ticks the script, then tests
 * the limits, then steps, so commands act before the frame and a limit of 0 frames runs none.
 */
#include "app/headless_loop.h"

#include <cstdio>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDemoSeconds = 10;  // with no limit and no script
}  // namespace

int RunHeadless(ss::World& world, const Options& options, Script* script) {
  double seconds = options.seconds;
  if (options.frames < 0 && seconds < 0 && !script) seconds = kDemoSeconds;
  long frame = 0;
  for (;;) {
    if (script) {
      Script::Status s = script->Tick(world);
      if (s == Script::Status::Failed) {
        std::fprintf(stderr, "shiftstrike: %s\n", script->error().c_str());
        ss::Trace::Event("script_failed", {{"error", script->error()}});
        return 3;
      }
      if (s == Script::Status::Quit) break;
      // With a limit given, a finished script leaves the world stepping until that limit.
      if (s == Script::Status::Finished && options.frames < 0 && seconds < 0) break;
    }
    if (options.frames >= 0 && frame >= options.frames) break;
    // The 1e-9 absorbs rounding, so a clock a hair short of the limit costs no extra frame.
    if (seconds >= 0 && world.time().unscaledTime + 1e-9 >= seconds) break;
    world.Step(kFrame);
    ++frame;
  }
  ss::Trace::Event("quit", {{"frames", frame}});
  return 0;
}
