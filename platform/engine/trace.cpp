/*
 * Writes events to one shared output, flushed after each line so that finished lines survive a
 * crash. Open() closes any earlier output, and ownsFile_ keeps Close() from closing standard
 * output.
 */
#include "platform/engine/trace.h"

#include <cmath>

namespace ss {

bool Trace::Open(const std::string& path) {
  Close();
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), "w");
  ownsFile_ = out_ != nullptr;
  return out_ != nullptr;
}

void Trace::Close() {
  if (out_ && ownsFile_) std::fclose(out_);
  out_ = nullptr;
  ownsFile_ = false;
}

void Trace::Event(std::string_view name, nlohmann::json fields) {
  if (!out_) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = frame_;
  // Millisecond precision keeps lines short and stable across runs.
  line["t"] = std::round(seconds_ * 1000.0) / 1000.0;
  line["event"] = name;
  // Copied last, so a field named frame, t or event replaces the stamped value.
  for (auto& [k, v] : fields.items()) line[k] = v;
  std::string text = line.dump();
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace ss
