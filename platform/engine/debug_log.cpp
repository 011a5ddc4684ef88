/*
 * Sends each message to standard error first, then to the trace, which drops it when not open.
 */
#include "platform/engine/debug_log.h"

#include <cstdio>
#include <string>

#include "platform/engine/trace.h"

namespace ss {

void Debug::Log(std::string_view message) {
  std::fprintf(stderr, "shiftstrike: %.*s\n", static_cast<int>(message.size()), message.data());
  Trace::Event("log", {{"message", std::string(message)}});
}

}  // namespace ss
