#pragma once
// The game's command line.
#include <cstdint>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  std::string scene;        // start scene; empty: the first scene of the game
  long frames = -1;         // stop after this many frames (-1: no limit)
  double seconds = -1;      // stop after this much real time (-1: no limit)
  uint64_t seed = 1;
  std::string dataDir;      // empty: the player's data folder
  std::string script;       // automation script
  std::string trace;        // trace file, "-" for standard output
  std::string screenshot;   // write a PNG of the last frame
  bool noAds = false;
  bool help = false;
  std::vector<std::string> prefsArgs;  // `shiftstrike prefs ...`
  bool prefs = false;
};

// False with *error set on a bad command line.
bool ParseOptions(int argc, char** argv, Options* out, std::string* error);
const char* UsageText();
