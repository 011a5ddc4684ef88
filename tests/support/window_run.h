#pragma once
// Runs the real game binary in a window on a test's virtual X server, with
// its own data folder and log inside `dir`. Returns the exit code, or -1 when
// it did not exit by itself (a crash, the two-minute timeout).
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace sstest {

inline int RunInWindow(const std::string& display, const std::string& args, const TempDir& dir, std::string* command) {
  *command = "DISPLAY=" + display + " timeout 120 " + SS_BINARY + " " + args + " --data-dir " +
             (dir.path() / "data").string() + " > " + (dir.path() / "log.txt").string() + " 2>&1";
  int rc = std::system(command->c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace sstest
