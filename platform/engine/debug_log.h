#pragma once
// The game's few debug messages ("Async not loaded!"): one line on standard
// error and a "log" event in the trace.
#include <string_view>

namespace ss {

struct Debug {
  static void Log(std::string_view message);
};

}  // namespace ss
