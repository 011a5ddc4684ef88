/*
 * Each test gets its own temporary folder, which holds the script, the game's data and the
 * captured output. Play writes the script, runs the binary through Shell, then reads stdout back
 * through Read and parses it line by line into events, which Named filters. The data folder lasts
 * until TearDown, so a second Play in the same test starts from what the first left there, while
 * the script and output files are overwritten.
 */
#pragma once
// The game run as a player's launch would be: the real binary, a real data
// folder, an automation script and the trace it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ss::testing {

class ScriptedRun : public ::testing::Test {
 protected:
  using json = nlohmann::json;
  // The process id and test name keep parallel runs apart: test Saves in process 4242 gets
  // ss_script_4242_Saves.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("ss_script_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    // Clears leftovers if an earlier process had the same id; a missing folder is no error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int Shell(const std::string& args) {
    // Stderr goes to its own file so that messages there never mix with the trace lines Play
    // parses.
    std::string cmd = std::string(SS_BINARY) + " " + args + " > " + (dir / "out.txt").string() + " 2> " +
                      (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code: exit 3 must be unpacked to give 3.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs GamePlay headless with the script; returns the trace events.
  std::vector<json> Play(const std::string& script, int* rc = nullptr, const std::string& extraArgs = "") {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(dir / "script.txt") << script;
    int code = Shell("--headless --data-dir " + (dir / "data").string() + " --scene GamePlay --script " +
                     (dir / "script.txt").string() + " --trace - " + extraArgs);
    if (rc) *rc = code;
    std::vector<json> events;
    std::istringstream lines(Read("out.txt"));
    // parse throws on a line that is not JSON, blank ones included, which fails the test.
    for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
    return events;
  }
  // Keeps the order of the events; each must have an "event" key, as a const lookup cannot add
  // one.
  static std::vector<json> Named(const std::vector<json>& events, const std::string& name) {
    std::vector<json> out;
    for (auto& e : events)
      if (e["event"] == name) out.push_back(e);
    return out;
  }
};

}  // namespace ss::testing
