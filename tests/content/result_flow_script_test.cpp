// The result flow played headless by a script, read back from the trace:
// win, loss, points, the last level, double coins, pause and the exits.
#include <gmock/gmock.h>

#include "support/scripted_run.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

class ResultFlow : public ScriptedRun {
 protected:
  // Keeps the order Named returns, so an index in the tests means the nth request of that kind,
  // whichever other kinds were traced between.
  static std::vector<json> Adverts(const std::vector<json>& events, const std::string& kind) {
    std::vector<json> out;
    for (auto& e : Named(events, "advert"))
      if (e["kind"] == kind) out.push_back(e);
    return out;
  }
  // The script's own set lines are traced as writes too. A key the script seeds therefore has the
  // seed at index 0, and a size of 1 means the game itself wrote nothing.
  static std::vector<json> Writes(const std::vector<json>& events, const std::string& key) {
    std::vector<json> out;
    for (auto& e : Named(events, "settings_write"))
      if (e["key"] == key) out.push_back(e);
    return out;
  }
  static double T(const json& e) { return e["t"]; }
};

// Seeds level 1 and 100 coins, then enters the level. The expected totals below build on these
// numbers, and the closing newline lets each test append its own commands directly.
constexpr const char* kMissionStart =
    "set CurrentLevel int 1\n"
    "set UnlockedLevels int 1\n"
    "set player_coins float 100\n"
    "wait 1\n"
    "click OkButton\n";

// Plays a whole win in one run: third objective, result, first payout, doubled payout, next level.
// The 5.2 s wait outlasts the 3 s before the result shows and leaves about 2 s for the count-up
// and the advert card. The later 7 s wait lets the rewarded video finish by itself.
TEST_F(ResultFlow, MissionWonByTheThirdObjective) {
  auto events = Play(std::string(kMissionStart) +
                     "call UpdateObjective\ncall UpdateObjective\ncall UpdateObjective\n"
                     "wait 5.2\n"
                     "click HouseAdverts/Interstitial/CloseButton\n"
                     "click Canvas/WinDialog/DoubleCoinsButton\n"
                     "wait 7\n"
                     "click Canvas/WinDialog/Buttons/NextButton\n"
                     "wait 1\nquit\n");
  auto done = Named(events, "objective_done");
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[2]["count"], 3);
  EXPECT_EQ(done[2]["total"], 3);

  auto shown = Named(events, "game_over_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["result"], true);
  // The delay runs from the third objective. The tolerance of 0.02 s is a little over one frame at
  // 60 frames a second.
  EXPECT_NEAR(T(shown[0]) - T(done[2]), 3.0, 0.02);
  EXPECT_EQ(shown[0]["timeScale"], 0.0);
  auto coins = Writes(events, "player_coins");  // the script's own first
  ASSERT_GE(coins.size(), 2u);
  // 100 seeded coins plus the 500 reward make 600.
  EXPECT_EQ(coins[1]["value"], 600.0);
  // The reward is stored in the frame the result appears, so the count-up that follows is display
  // only and cutting it short can't lose coins.
  EXPECT_EQ(coins[1]["frame"], shown[0]["frame"]) << "paid at once";
  auto unlocked = Writes(events, "UnlockedLevels");
  // One seed and one write by the win. Doubling the coins or moving on to the next level must not
  // unlock again.
  ASSERT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(unlocked[1]["value"], 2);
  auto analytics = Named(events, "analytics");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0]["name"], "Level 1 Won");
  // The event must also reach the analytics file on disk, not just the trace.
  EXPECT_THAT(Read("data/analytics.jsonl"), HasSubstr("\"name\":\"Level 1 Won\""));

  // The first count-up: steps of 500/100 a frame on real time, frozen game.
  auto steps = Named(events, "coins_count");
  // At least 100 and not exactly 100, because the doubled payout runs a second count-up that may
  // trace more steps.
  ASSERT_GE(steps.size(), 100u);
  for (size_t i = 0; i < 100; ++i) {
    // Runs from 5 at i = 0 to 500 at i = 99, one step in each consecutive frame.
    EXPECT_EQ(steps[i]["shown"], 5 * int(i + 1));
    if (i > 0) {
      EXPECT_EQ(int(steps[i]["frame"]), int(steps[i - 1]["frame"]) + 1);
    }
  }
  auto counted = Named(events, "coins_counted");
  // One finished count-up for the reward and one for the doubled amount.
  ASSERT_EQ(counted.size(), 2u);
  EXPECT_EQ(counted[0]["amount"], 500);

  // Double coins: the video was watched to its end.
  auto inter = Adverts(events, "interstitial");
  ASSERT_EQ(inter.size(), 2u);
  EXPECT_EQ(inter[0]["placement"], 3);
  EXPECT_EQ(inter[1]["placement"], 4) << "the next-level button's";
  EXPECT_EQ(Adverts(events, "rewarded_show").size(), 1u);
  auto doubled = Named(events, "double_coins");
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_EQ(doubled[0]["amount"], 1000);
  // The 1000 is added to the 600 already stored, which gives 1600.
  EXPECT_EQ(doubled[0]["coins"], 1600.0);
  EXPECT_EQ(counted[1]["amount"], 1000);

  // Next level: stored, then GamePlay again through the loading screen.
  auto level = Writes(events, "CurrentLevel");
  ASSERT_EQ(level.size(), 2u);  // the script's own, then the next level
  EXPECT_EQ(level[1]["value"], 2);
  auto loads = Named(events, "scene_load");
  // The first load enters the level from OkButton and the second comes from NextButton.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["scene"], "GamePlay");
  EXPECT_FALSE(Named(events, "loading_bar").empty());
  auto starts = Named(events, "level_start");
  ASSERT_EQ(starts.size(), 2u);
  // The label runs one ahead of the stored number: CurrentLevel 2 reads as "Level no 3". The
  // analytics name above uses the stored number as it is.
  EXPECT_EQ(starts[1]["label"], "Level no 3");
}

// The first outcome stands. The 2.2 s wait passes the 2 s loss delay, then three objectives and
// another hit arrive while the loss is already showing. None of them may pay, unlock, report a
// second death or open a second dialog.
TEST_F(ResultFlow, DeathShowsTheLossAndNothingAfterItCounts) {
  auto events = Play(std::string(kMissionStart) +
                     "call ReducePlayerHealth 500\n"
                     "wait 2.2\n"
                     "call UpdateObjective\ncall UpdateObjective\ncall UpdateObjective\n"
                     "call ReducePlayerHealth 10\n"
                     "wait 4\n"
                     "click Canvas/LoseDialog/RestartButton\n"
                     "wait 1\nquit\n");
  auto dead = Named(events, "player_dead");
  ASSERT_EQ(dead.size(), 1u);
  auto reports = Named(events, "game_over_ui");
  // A report is traced even when it is ignored, and acts tells the two apart. That is why there
  // are two reports here but one game_over_shown.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["acts"], true);
  EXPECT_EQ(reports[1]["acts"], false) << "the later win";
  auto shown = Named(events, "game_over_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["result"], false);
  EXPECT_NEAR(T(shown[0]) - T(dead[0]), 2.0, 0.02);
  EXPECT_EQ(Writes(events, "player_coins").size(), 1u) << "only the script's own";
  EXPECT_TRUE(Writes(events, "UnlockedLevels").size() == 1u);
  EXPECT_EQ(Named(events, "analytics")[0]["name"], "Level 1 Lost");
  // Matches a list of exactly one element. The placement 3 request seen after a win is not made
  // after a loss, which leaves the single placement 4.
  EXPECT_THAT(Adverts(events, "interstitial"), ElementsAre(::testing::_));
  EXPECT_EQ(Adverts(events, "interstitial")[0]["placement"], 4);
  auto loads = Named(events, "scene_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["scene"], "GamePlay");
}

TEST_F(ResultFlow, PointsLevelTwoWonByOvershootAndTheLastLevelHasNoNext) {
  // Mode 3 is won on points. 500 + 450 = 950 passes the target of 900, so the win must not depend
  // on hitting it exactly.
  auto events = Play(
      "set mode_is int 3\nset selected_point_level_is int 2\nset UnlockedLevels_point int 2\n"
      "wait 1\nclick OkButton\n"
      "call update_points 500\ncall update_points 450\n"
      "wait 5.5\nclick Canvas/WinDialog/Buttons/NextButton\nwait 1\nquit\n");
  auto points = Named(events, "points");
  // One event for each update_points call, with gained holding the running total and not the last
  // increment.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1]["gained"], 950);
  EXPECT_EQ(points[1]["target"], 900);
  ASSERT_EQ(Named(events, "game_over_shown").size(), 1u);
  // Looks at the last write because the script's seed of 2 comes first. Both the unlocked level
  // and the selected level move on to 3, under keys separate from the mission ones.
  EXPECT_EQ(Writes(events, "UnlockedLevels_point").back()["value"], 3);
  EXPECT_EQ(Writes(events, "selected_point_level_is").back()["value"], 3);

  // The last level: nothing unlocks and the next-level button is gone, so
  // clicking it is the script's error.
  int rc = 0;
  events = Play(
      "set mode_is int 0\nset CurrentLevel int 99\nset UnlockedLevels int 99\n"
      "wait 1\nclick OkButton\n"
      "call UpdateObjective\ncall UpdateObjective\ncall UpdateObjective\n"
      "wait 5.5\nclick Canvas/WinDialog/Buttons/MenuButton\nclick Canvas/WinDialog/Buttons/NextButton\n",
      &rc);
  EXPECT_EQ(rc, 3);
  EXPECT_THAT(Read("err.txt"), HasSubstr("script.txt:11: click Canvas/WinDialog/Buttons/NextButton"));
  EXPECT_EQ(Writes(events, "UnlockedLevels").size(), 1u) << "only the script's own";
}

// Same route as the mission win, but the video is closed after 3 s where that test waits 7 s for
// it to end.
TEST_F(ResultFlow, ClosingTheDoubleCoinsVideoEarlyPaysNothing) {
  auto events = Play(std::string(kMissionStart) +
                     "call UpdateObjective\ncall UpdateObjective\ncall UpdateObjective\n"
                     "wait 5.2\n"
                     "click HouseAdverts/Interstitial/CloseButton\n"
                     "click Canvas/WinDialog/DoubleCoinsButton\n"
                     "wait 3\n"
                     "click HouseAdverts/RewardedVideo/CloseButton\n"
                     "wait 4\nquit\n");
  EXPECT_TRUE(Named(events, "double_coins").empty());
  auto ends = Named(events, "advert_end");
  // The first end belongs to the interstitial and the second to the rewarded video. "closed" is
  // the outcome that must not pay.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1]["kind"], "rewarded");
  EXPECT_EQ(ends[1]["how"], "closed");
  // The last stored value is still 100 + 500, so closing the video early costs nothing already
  // earned.
  EXPECT_EQ(Writes(events, "player_coins").back()["value"], 600.0);
}

// Pauses twice and resumes once. The two LevelSelectionButton clicks follow each other with no
// wait, so the second arrives before the new scene has replaced the dialog and must not start
// another load.
TEST_F(ResultFlow, PauseShowsPlacementTwoAndLevelSelectionTwiceLoadsOnce) {
  auto events = Play(
      "set CurrentLevel int 1\nwait 1\nclick OkButton\n"
      "click PauseButton\nwait 2.1\n"
      "click HouseAdverts/Interstitial/CloseButton\n"
      "click Canvas/PauseDialog/ResumeButton\n"
      "click PauseButton\n"
      "click Canvas/PauseDialog/LevelSelectionButton\n"
      "click Canvas/PauseDialog/LevelSelectionButton\n"
      "wait 1\nquit\n");
  auto paused = Named(events, "paused");
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0]["timeScale"], 0.0);
  auto resumed = Named(events, "resumed");
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0]["timeScale"], 1.0);
  auto inter = Adverts(events, "interstitial");
  ASSERT_EQ(inter.size(), 2u);
  EXPECT_EQ(inter[0]["placement"], 2);
  auto sounds = Named(events, "vehicle_sounds");
  // Only the first two switches are checked, since the second pause may add more.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["on"], false) << "pause silences the vehicle";
  EXPECT_EQ(sounds[1]["on"], true) << "resume brings it back";
  std::vector<std::string> scenes;
  for (auto& e : Named(events, "scene_load")) scenes.push_back(e["scene"]);
  // Matches the full list, so a repeated LevelSelection load would fail here.
  EXPECT_THAT(scenes, ElementsAre("GamePlay", "LevelSelection"));
  auto loaded = Named(events, "scene_loaded");
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1]["scene"], "LevelSelection");
}

TEST_F(ResultFlow, WithoutAdvertsEveryRequestIsStillMadeAndTraced) {
  int rc = 0;
  // The script has no quit because it is meant to stop at its last click: with --no-ads there is
  // no card, and a click on a missing object ends the run with code 3. The request is still
  // traced, marked house false.
  auto events = Play(
      "set CurrentLevel int 1\nwait 1\nclick OkButton\nclick PauseButton\nwait 3\n"
      "click HouseAdverts/Interstitial/CloseButton\n",
      &rc, "--no-ads");
  EXPECT_EQ(rc, 3) << "no card to close";
  auto inter = Adverts(events, "interstitial");
  ASSERT_EQ(inter.size(), 1u);
  EXPECT_EQ(inter[0]["placement"], 2);
  EXPECT_EQ(inter[0]["house"], false);
}

}  // namespace
}  // namespace ss::testing
