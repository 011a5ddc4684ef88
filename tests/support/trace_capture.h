#pragma once
// Captures the run trace into a temporary file for a test to read back.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/trace.h"

namespace ss::testing {

class TraceCapture {
 public:
  TraceCapture() {
    path_ = std::filesystem::temp_directory_path() /
            ("ss_trace_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".jsonl");
    Trace::Open(path_.string());
  }
  ~TraceCapture() {
    Trace::Close();
    std::filesystem::remove(path_);
  }
  // Every event of that name, in order.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j["event"] == name) out.push_back(j);
    }
    return out;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

}  // namespace ss::testing
