// The game run as a player's launch would be: a real binary, a real data
// folder, an automation script and the trace it prints.
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/scripted_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using ss::testing::ScriptedRun;

TEST_F(ScriptedRun, MissionLevelTwoFromBriefingToTimeOut) {
  // Levels are stored from 0, so 1 is the level labelled "Level no 2". It is written before the
  // launch so that the game finds it at start.
  ASSERT_EQ(Shell("prefs set CurrentLevel int 1 --data-dir " + (dir / "data").string()), 0);
  // The last wait is one second longer than the 240 s the level allows, so the time-out falls
  // inside the run.
  auto events = Play("set mode_is int 0\nwait 4\nclick OkButton\nwait 241\nquit\n");

  auto start = Named(events, "level_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["label"], "Level no 2");

  // One character per 0.04 s of real time.
  auto chars = Named(events, "briefing_char");
  ASSERT_GT(chars.size(), 10u);
  double span = double(chars.back()["t"]) - double(chars.front()["t"]);
  // n characters have n - 1 gaps between them: 11 characters should span 0.4 s, not 0.44.
  EXPECT_NEAR(span / double(chars.size() - 1), 0.04, 0.002);

  auto click = Named(events, "click");
  auto timer = Named(events, "timer_start");
  ASSERT_EQ(click.size(), 1u);
  ASSERT_EQ(timer.size(), 1u);
  EXPECT_EQ(timer[0]["frame"], click[0]["frame"]) << "the clock starts with the click, not before";

  auto over = Named(events, "game_over_ui");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["result"], false);
  EXPECT_EQ(over[0]["delay"], 0.0);
  EXPECT_NEAR(double(over[0]["t"]) - double(timer[0]["t"]), 240.0, 0.05);
}

TEST_F(ScriptedRun, WithoutTheClickTheClockNeverStarts) {
  auto events = Play("wait 5\nquit\n");
  auto chars = Named(events, "briefing_char");
  // Typed characters prove that the level ran, so the missing timer_start below can't be put down
  // to a failed launch.
  EXPECT_FALSE(chars.empty());
  EXPECT_TRUE(Named(events, "timer_start").empty());
}

// Exit code 3 stands for a known command that could not be carried out, 2 for a word that is no
// command at all.
TEST_F(ScriptedRun, ScriptErrorsNameTheLine) {
  int rc = 0;
  Play("wait 1\nclick NoSuchButton\n", &rc);
  EXPECT_EQ(rc, 3);
  EXPECT_THAT(Read("err.txt"), ::testing::HasSubstr("script.txt:2: click NoSuchButton"));

  Play("wait 1\nfly away\n", &rc);
  EXPECT_EQ(rc, 2);
  EXPECT_THAT(Read("err.txt"), ::testing::HasSubstr("script.txt:2: fly: unknown command"));

  // A button that exists but is hidden cannot be clicked.
  Play("wait 10\nclick OkButton\nclick OkButton\n", &rc);
  // The first click closes the briefing and hides its button, so it is the second click, on the
  // script's third line, that fails.
  EXPECT_EQ(rc, 3);
  EXPECT_THAT(Read("err.txt"), ::testing::HasSubstr("script.txt:3: click OkButton"));
}

TEST_F(ScriptedRun, SetWritesTheStoreAndTheTraceShowsIt) {
  auto events = Play("set player_coins float 12.5\nquit\n");
  auto writes = Named(events, "settings_write");
  // The script's write must be the first of the run, since only writes[0] is compared.
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes[0]["key"], "player_coins");
  // A separate process reads the value after the game has quit, which shows that it was saved and
  // not just traced.
  ASSERT_EQ(Shell("prefs get player_coins --data-dir " + (dir / "data").string()), 0);
  EXPECT_EQ(Read("out.txt"), "12.5\n");
}

}  // namespace
