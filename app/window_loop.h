#pragma once
#include "app/options.h"
#include "app/script.h"

namespace ss {
class World;
}

// Runs the world in a window until it is closed, the frame or time limit,
// or the script's `quit`; `--screenshot` writes the last frame. Returns the
// process exit code, as the headless loop does.
int RunWindowedGame(ss::World& world, const Options& options, Script* script);
