#pragma once
// A private virtual X server for tests that need a window: started on a
// free display number, stopped (and reaped) with the object. `display()` is
// empty when Xvfb is not installed or did not come up in time.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace sstest {

class Xvfb {
 public:
  static bool Installed() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

  explicit Xvfb(const std::string& screen = "1280x720x24") {
    if (!Installed()) return;
    for (int n = 90 + static_cast<int>(::getpid() % 100); n < 400 && display_.empty(); n += 7) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
      pid_t pid = ::fork();
      if (pid == 0) {
        // The server goes with us even when we are killed (a timeout).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::string d = ":" + std::to_string(n);
        ::execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      if (pid < 0) return;
      // Up when its socket appears; gone (display taken meanwhile) if it exits.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(socket)) {
          pid_ = pid;
          display_ = ":" + std::to_string(n);
          break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (display_.empty()) Stop(pid);
    }
  }
  ~Xvfb() {
    if (pid_ > 0) Stop(pid_);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& display() const { return display_; }

 private:
  static void Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace sstest
