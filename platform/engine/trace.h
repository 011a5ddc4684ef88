#pragma once
// The run trace: one JSON object per line, {"frame":N,"t":S,"event":"...",...}.
// Tests and the automation script read it to see what a player would have
// seen. Cheap when off: Event() returns at once.
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ss {

class Trace {
 public:
  // path "-" writes to standard output. Returns false (and stays off) when the
  // file cannot be opened.
  static bool Open(const std::string& path);
  static void Close();
  static bool Enabled() { return out_ != nullptr; }

  // The loop stamps every event with the frame count and the real time.
  static void SetStamp(long frame, double seconds) {
    frame_ = frame;
    seconds_ = seconds;
  }

  static void Event(std::string_view name, nlohmann::json fields = nlohmann::json::object());

 private:
  static inline std::FILE* out_ = nullptr;
  static inline bool ownsFile_ = false;
  static inline long frame_ = 0;
  static inline double seconds_ = 0;
};

}  // namespace ss
