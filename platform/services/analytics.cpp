/*
 * Writes each progression event as a line of JSON to a file and mirrors it to the trace. The file
 * is opened and closed per event, so no handle is held between calls, and a failed write is
 * reported without stopping the caller.
 */
#include "platform/services/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"

namespace ss {

namespace {

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    default:
      return "Undefined";
  }
}

AnalyticsService::~AnalyticsService() {
  // A service that has already been replaced must not uninstall its successor.
  if (instance_ == this) instance_ = nullptr;
}

void FileAnalytics::Initialise() { Trace::Event("analytics", {{"kind", "initialise"}, {"file", file_.string()}}); }

void FileAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& name) {
  nlohmann::json line = {{"time", UtcNow()},
                         {"event", "progression"},
                         {"status", ProgressionStatusName(status)},
                         {"status_value", static_cast<int>(status)},
                         {"name", name}};
  Trace::Event("analytics", {{"kind", "progression"}, {"status", line["status"]}, {"name", name}});
  // Appended and closed at once: a crash right after keeps the line.
  std::FILE* f = std::fopen(file_.c_str(), "a");
  // With the `replace` handler, invalid UTF-8 in a name becomes a replacement character; the
  // default handler would throw. Line breaks in a name are escaped, so an event stays on one line.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered data may reach the disk only at fclose, so its result counts too. It stands before
  // `&& ok` so that the file is closed even after a short write.
  if (f) ok = std::fclose(f) == 0 && ok;
  // Warns once per service object, not for each lost event.
  if (!ok && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "shiftstrike: analytics cannot be written to %s\n", file_.c_str());
  }
}

}  // namespace ss
