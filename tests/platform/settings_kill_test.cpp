// A killed game must lose nothing it had written: a child process writes a
// stream of keys, tells us each time a write has returned, and is SIGKILLed
// in the middle of the stream.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/store/settings_store.h"
#include "support/temp_dir.h"

namespace {

using ss::SettingsStore;

std::string Value(int i) { return "value " + std::to_string(i) + " 'quoted'"; }

// Child: continue the counter from where the last run stopped, forever. The
// last run may have died between the two writes of its step, so that step is
// written again.
[[noreturn]] void WriteStream(const std::filesystem::path& dir, int reportFd) {
  auto store = SettingsStore::Open(dir);
  if (!store->Persistent()) _exit(3);
  for (int32_t i = std::max(1, store->GetInt("n"));; ++i) {
    store->SetInt("n", i);
    store->SetString("s" + std::to_string(i), Value(i));
    if (!store->LastError().empty()) _exit(4);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
  }
}

TEST(SettingsKill, NothingReportedCommittedIsLostWhenKilled) {
  sstest::TempDir dir;
  int lastReported = 0;
  // Different kill points, each run picking up the previous run's file.
  for (int round : {1, 7, 40, 150, 400}) {
    SCOPED_TRACE("round killed after " + std::to_string(round) + " writes");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteStream(dir.path(), fds[1]);
    }
    close(fds[1]);

    int32_t i = 0;
    for (int seen = 0; seen < round; ++seen) {
      ASSERT_EQ(read(fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i)) << "child stopped early";
      lastReported = i;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Reports already in the pipe were committed too.
    while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) lastReported = i;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    std::string message;
    auto store = SettingsStore::Open(dir.path(), &message);
    EXPECT_EQ(message, "") << "a kill must not leave an unreadable file";
    const int n = store->GetInt("n");
    EXPECT_GE(n, lastReported);
    // The kill may fall between the two writes of step n, never earlier; and
    // a reported step is complete.
    for (int k = 1; k <= std::max(n - 1, lastReported); ++k) {
      ASSERT_EQ(store->GetString("s" + std::to_string(k)), Value(k)) << "lost write " << k;
    }
  }
}

}  // namespace
