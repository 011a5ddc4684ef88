#pragma once
#include "app/options.h"
#include "app/script.h"

namespace ss {
class World;
}

// Steps the world at a fixed 1/60 s until the frame or time limit, the
// script's end or its `quit`. Returns the process exit code.
int RunHeadless(ss::World& world, const Options& options, Script* script);
