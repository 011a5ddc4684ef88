// The level UI as the player meets it: results, coins, unlocking, pause and
// the ways out, with the house adverts and analytics of the desktop.
#include <gmock/gmock.h>

#include <fstream>

#include "behaviours/vehicle_audio_off.h"
#include "frontend/main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/time.h"
#include "platform/kits/shooter/shooter_motor.h"
#include "platform/services/analytics.h"
#include "platform/services/house_adverts.h"
#include "play/level_stats.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"
#include "support/gameplay_fixture.h"
#include "support/temp_dir.h"
#include "support/trace_capture.h"

namespace ss::testing {
namespace {

// Plays levels through to what the player sees afterwards: the tests cause a result on the game
// manager, let real time pass, then look up dialogs by their path and click their buttons. A win
// reaches the level UI after 3 seconds, a death after 2 and a time-out at once, and the first
// result reported is the one shown. Showing it pays, unlocks, writes analytics, asks for an advert
// and freezes game time, so later waits run on real time. The fixture installs the adverts and
// analytics before any launch, because the UI reaches both through global services.
class LevelUI : public GamePlayTest {
 protected:
  sstest::TempDir dir;
  // Declared after dir because members are built in order and the file path comes from it.
  FileAnalytics analytics{dir.path() / "analytics.jsonl"};
  // Borrowed: the world owns the advert system, so this pointer is good only as long as the world
  // keeps it.
  HouseAdverts* ads = nullptr;

  void SetUp() override {
    // The base comes first; the advert system is then added to the world it prepared.
    GamePlayTest::SetUp();
    ads = world.AddSystem(std::make_unique<HouseAdverts>(world));
    AdvertService::Install(ads);
    AnalyticsService::Install(&analytics);
  }
  void TearDown() override {
    // Uninstalled while the member still exists, so that the global service never points at a
    // destroyed object.
    AnalyticsService::Install(nullptr);
    GamePlayTest::TearDown();
  }

  UIManager& ui() { return *UIManager::instance; }
  // Relies on Find giving null for a hidden object as well as for a missing one, since dialogs are
  // checked this way both before they open and after they close.
  bool Shown(const char* path) { return world.Find(path) != nullptr; }
  // False when nothing is found at the path, when the object has no button, or when the button
  // itself refuses the click, so callers can assert on it.
  bool Click(const std::string& path) {
    GameObject* o = world.Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  float Coins() { return PlayerPrefsManager::GetPlayerCoins(); }
  // Does nothing once the game is over. It must not be used in points mode, where objective
  // reports are ignored and the loop would never end.
  void Win() {
    while (!gm().gameOver) gm().UpdateObjective();
  }
  // Reads the whole file again on each call. It holds one JSON object per line, so the names come
  // back in the order they were written.
  std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> out;
    std::ifstream in(analytics.file());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
    return out;
  }
  // Gives the placement numbers in the order shown: 2 for a pause, 3 for a win and 4 for a loss.
  // Other kinds of advert are left out.
  static std::vector<int> Interstitials(const TraceCapture& trace) {
    std::vector<int> out;
    for (auto& e : trace.Events("advert"))
      if (e["kind"] == "interstitial") out.push_back(e["placement"]);
    return out;
  }
  // Waits before pressing, so that the card's close button is there to click. A failed assertion
  // here leaves only this helper, not the calling test.
  void CloseCard() {
    RealSeconds(2);
    ASSERT_TRUE(Click("HouseAdverts/Interstitial/CloseButton"));
  }
};

TEST_F(LevelUI, ThirdObjectiveWinsPaysCountsUpUnlocksReportsAndFreezes) {
  struct Case {
    int unlocked, unlockedAfter;
  };
  // Winning level 1 raises an unlocked count of 1 to 2, but leaves 3 alone because level 2 is
  // already open.
  for (Case c : {Case{1, 2}, Case{3, 3}}) {
    SCOPED_TRACE(::testing::Message() << "UnlockedLevels " << c.unlocked);
    TraceCapture trace;
    Launch([&] {
      Settings::SetInt(keys::CurrentLevel, 1);
      Settings::SetInt(keys::UnlockedLevels, c.unlocked);
      Settings::SetFloat(keys::player_coins, 100);
    });
    const int reward = gm().levelStats->reward;
    ASSERT_EQ(reward, 500);
    for (int i = 0; i < 3; ++i) gm().UpdateObjective();
    EXPECT_EQ(gm().objectCount->text, "3/3");
    // Stops just short of the 3 second delay to show that neither the dialog nor the payment comes
    // early; the 0.05 below completes it.
    RealSeconds(2.95);
    EXPECT_FALSE(Shown("Canvas/WinDialog"));
    EXPECT_EQ(Coins(), 100);
    RealSeconds(0.05);
    ASSERT_TRUE(Shown("Canvas/WinDialog"));
    EXPECT_EQ(Coins(), 100 + reward) << "paid at once, before the count-up";
    EXPECT_EQ(Settings::GetInt(keys::UnlockedLevels), c.unlockedAfter);
    // With game time stopped, the count-up below can only move on real time.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AnalyticsNames().back(), "Level 1 Won");
    EXPECT_THAT(Interstitials(trace), ::testing::ElementsAre(3));
    EXPECT_FALSE(Shown("Canvas/WinDialog/Buttons")) << "hidden while the coins count";

    // The reward of 500 is counted in steps of 5, which takes 100 frames, or about 1.67 seconds at
    // 60 frames a second.
    RealSeconds(100.0 / 60 + 0.05);  // one step a frame, on real time
    EXPECT_EQ(ui().game_win_coins_text->text, "500");
    EXPECT_TRUE(Shown("Canvas/WinDialog/Buttons/NextButton"));
    std::vector<int> shown;
    for (auto& e : trace.Events("coins_count")) shown.push_back(e["shown"]);
    ASSERT_EQ(shown.size(), 100u);
    // The values run 5, 10, 15 and so on up to 500, with no frame skipped or repeated.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 5 * int(i + 1));
  }
}

TEST_F(LevelUI, CountUpEndsOnTheExactAmountWhateverTheStep) {
  struct Case {
    int reward;
    int steps, firstShown, lastShownBeforeEnd;
  };
  // The step is a whole hundredth of the reward. 250 counts by 2 and lands exactly after 125
  // steps; 1234 counts by 12 and passes the mark at 103 x 12 = 1236; 50 gives a step of 0 and
  // shows 0 for all its 50 steps.
  for (Case c : {Case{250, 125, 2, 250}, Case{50, 50, 0, 0}, Case{1234, 103, 12, 1236}}) {
    SCOPED_TRACE(c.reward);
    TraceCapture t;
    Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
    // Replaced after the launch, which sets the level's own reward, and before the win that pays
    // it.
    gm().levelStats->reward = c.reward;
    Win();
    // The result delay, one frame for each step, and a little slack: about 4.8 seconds for 1234.
    RealSeconds(3 + c.steps / 60.0 + 0.1);
    auto steps = t.Events("coins_count");
    ASSERT_EQ(steps.size(), size_t(c.steps));
    EXPECT_EQ(steps.front()["shown"], c.firstShown);
    EXPECT_EQ(steps.back()["shown"], c.lastShownBeforeEnd);
    // Whatever the last step showed, the text is finally set to the reward itself, so 1236 is
    // corrected to 1234.
    EXPECT_EQ(ui().game_win_coins_text->text, std::to_string(c.reward));
    EXPECT_TRUE(Shown("Canvas/WinDialog/Buttons"));
  }
}

TEST_F(LevelUI, DeathShowsTheLostDialogTwoSecondsLaterAndNothingAfterItCounts) {
  TraceCapture trace;
  Launch([] {
    Settings::SetInt(keys::CurrentLevel, 1);
    Settings::SetFloat(keys::player_coins, 40);
  });
  // Added by hand so that there is a motor whose equipped flag can be checked once the dialog is
  // up.
  auto* motor = gm().robotPlayer->AddComponent<ShooterMotor>();
  gm().playerHealth = 10;
  gm().ReducePlayerHealth(10);
  RealSeconds(1.95);
  EXPECT_FALSE(Shown("Canvas/LoseDialog"));
  RealSeconds(0.05);
  EXPECT_TRUE(Shown("Canvas/LoseDialog"));
  EXPECT_TRUE(motor->equipped);
  EXPECT_FALSE(gm().robotPlayer->activeSelf()) << "the player is hidden behind the dialog";
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"Level 1 Lost"});
  EXPECT_THAT(Interstitials(trace), ::testing::ElementsAre(4));

  // The dialog froze game time, so without this a delayed second result could not arrive and the
  // checks below would prove nothing.
  Time::SetTimeScale(1);  // even if play went on behind the dialog
  Win();
  gm().ReducePlayerHealth(500);
  RealSeconds(5);
  EXPECT_FALSE(Shown("Canvas/WinDialog"));
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(Settings::GetInt(keys::UnlockedLevels), 0);
  EXPECT_EQ(AnalyticsNames().size(), 1u);
  // However much happens afterwards, the result is shown once.
  EXPECT_EQ(trace.Events("game_over_shown").size(), 1u);
}

TEST_F(LevelUI, FirstResultReportedWinsEvenWhenALaterOneHasAShorterDelay) {
  struct Case {
    const char* what;
    std::function<void(GameManager&)> second;
  };
  // Both rivals would come up before the win does. The death would show 2.5 seconds after the win
  // is reported and the time-out almost at once after 0.5, while the win itself is due at 3.
  for (const Case& c : {Case{"death 0.5 s after the win", [](GameManager& g) { g.ReducePlayerHealth(1e6f); }},
                        Case{"time-out 0.5 s after the win",
                             [](GameManager& g) {
                               g.timerRef->StartTimer(0.01f);
                             }}}) {
    SCOPED_TRACE(c.what);
    Launch([] {
      Settings::SetInt(keys::CurrentLevel, 1);
      Settings::SetFloat(keys::player_coins, 0);
    });
    Win();
    RealSeconds(0.5);
    c.second(gm());
    // Brings the total to 3.5 seconds, past the moment each of the results would have been shown.
    RealSeconds(3);
    EXPECT_TRUE(Shown("Canvas/WinDialog"));
    EXPECT_FALSE(Shown("Canvas/LoseDialog"));
    EXPECT_EQ(Coins(), 500);
  }
}

TEST_F(LevelUI, TimeOutShowsTheLostDialogAtOnce) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  gm().timerRef->StartTimer(0.5f);
  RealSeconds(0.5);
  // One more frame, so that rounding in the frame steps cannot leave the timer just short of its
  // end.
  Frames(1);
  EXPECT_TRUE(Shown("Canvas/LoseDialog"));
  auto over = trace.Events("game_over_shown");
  auto out = trace.Events("timer_expired");
  ASSERT_EQ(over.size(), 1u);
  ASSERT_EQ(out.size(), 1u);
  // Comparing frame numbers is stricter than comparing times: the dialog has to open in the very
  // frame in which the timer ran out.
  EXPECT_EQ(over[0]["frame"], out[0]["frame"]);
}

TEST_F(LevelUI, PointsLevelTwoWonAtNineHundredUnlocksTheNextPointsLevel) {
  Launch([] {
    Settings::SetInt(keys::mode_is, 3);
    Settings::SetInt(keys::selected_point_level_is, 2);
    Settings::SetInt(keys::UnlockedLevels_point, 2);
  });
  gm().update_points(899);
  // Longer than the 3 second win delay, so a win wrongly reported at 899 points would be visible
  // by now.
  RealSeconds(4);
  EXPECT_FALSE(Shown("Canvas/WinDialog"));
  gm().update_points(1);
  RealSeconds(3.05);
  EXPECT_TRUE(Shown("Canvas/WinDialog"));
  EXPECT_EQ(Settings::GetInt(keys::UnlockedLevels_point), 3);
  EXPECT_EQ(Coins(), gm().levelStats->reward);
}

TEST_F(LevelUI, WinningTheLastLevelHidesNextForGoodAndUnlocksNothing) {
  struct Case {
    const char* what;
    int mode;
    std::string_view levelKey, unlockedKey;
  };
  // One row for each mode tried, with the settings keys under which that mode keeps its chosen
  // level and its unlocked count.
  for (const Case& c : {Case{"mission", 0, keys::CurrentLevel, keys::UnlockedLevels},
                        Case{"truck", 2, keys::selected_truck_level_is, keys::UnlockedLevels_truck},
                        Case{"points", 3, keys::selected_point_level_is, keys::UnlockedLevels_point}}) {
    SCOPED_TRACE(c.what);
    Launch([&] {
      Settings::SetInt(keys::mode_is, c.mode);
      // A number this high makes the level count as the last one. The unlocked count starts at 99
      // too, so a further unlock would show up as a change.
      Settings::SetInt(c.levelKey, 99);
      Settings::SetInt(c.unlockedKey, 99);
    });
    // Points mode ignores objective reports, so Win would loop forever there.
    if (c.mode == 3)
      gm().update_points(gm().total_points_in_level);
    else
      Win();
    RealSeconds(3 + 2);
    // The menu button sits in the same group as the next button. Seeing it proves the group is
    // open, so the next button is missing for its own reason and not because the coins are still
    // counting.
    EXPECT_TRUE(Shown("Canvas/WinDialog/Buttons/MenuButton")) << "the count-up is over";
    EXPECT_FALSE(Shown("Canvas/WinDialog/Buttons/NextButton"));
    EXPECT_EQ(Settings::GetInt(c.unlockedKey), 99);
  }
}

TEST_F(LevelUI, DoubleCoinsVideoPaysTwiceTheRewardOnlyWhenWatchedToTheEnd) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Launch([] {
      Settings::SetInt(keys::CurrentLevel, 1);
      Settings::SetFloat(keys::player_coins, 0);
    });
    gm().levelStats->reward = 100;
    Win();
    RealSeconds(3);
    // The win brings up an interstitial, which is closed before the button behind it is pressed.
    // The wait inside also lets the count-up of 100 finish.
    CloseCard();
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Click("Canvas/WinDialog/DoubleCoinsButton"));
    ASSERT_TRUE(ads->rewardedVideoShowing());
    if (watched) {
      // Five seconds of video, then time for the new count-up.
      RealSeconds(5 + 2);
      // The video pays twice the reward on top of what the win already paid: 100 + 200 = 300. The
      // text shows only the 200.
      EXPECT_EQ(Coins(), 300);
      EXPECT_EQ(ui().game_win_coins_text->text, "200");
      EXPECT_FALSE(Shown("Canvas/WinDialog/DoubleCoinsButton"));
    } else {
      // Closed after 3 of the 5 seconds; the wait that follows outlasts the full video, so a late
      // payment would be caught.
      RealSeconds(3);
      ASSERT_TRUE(Click("HouseAdverts/RewardedVideo/CloseButton"));
      RealSeconds(5);
      EXPECT_EQ(Coins(), 100);
      EXPECT_EQ(ui().game_win_coins_text->text, "100");
      // The offer stays open after an unfinished video.
      EXPECT_TRUE(Shown("Canvas/WinDialog/DoubleCoinsButton"));
    }
  }
}

TEST_F(LevelUI, OnlyAnActiveLevelUIListensForWatchedVideos) {
  Launch([] {
    Settings::SetInt(keys::CurrentLevel, 1);
    Settings::SetFloat(keys::player_coins, 0);
  });
  // Switching off the game manager's object also stops the level UI from listening, so this video
  // pays nothing.
  gm().gameObject().SetActive(false);
  ads->ShowRewardedVideo(0);
  RealSeconds(5.1);
  EXPECT_EQ(Coins(), 0);
  gm().gameObject().SetActive(true);
  // Listening has to come back with the object. No level was won here, so the coins are the
  // video's payment alone.
  ads->ShowRewardedVideo(0);
  RealSeconds(5.1);
  EXPECT_EQ(Coins(), 2 * gm().levelStats->reward);
}

TEST_F(LevelUI, PauseMutesTheVehicleAndResumeRestoresWhatStillExists) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  auto* registry = vehicle_audio_off::Lookup();
  ASSERT_NE(registry, nullptr);
  GameObject* engine = world.CreateObject("EngineSound");
  GameObject* skid = world.CreateObject("SkidSound");
  GameObject* radio = world.CreateObject("Radio");  // not a vehicle sound
  // Only registered objects are silenced by a pause, which is why the radio is created but not
  // registered.
  registry->get_all_audiosources(engine);
  registry->get_all_audiosources(skid);
  // Resume brings the crosshair back for a drawn gun, so one has to be drawn before the pause.
  gm().gun_is_activated = true;

  ASSERT_TRUE(Click("Canvas/PauseButton"));
  EXPECT_FALSE(engine->activeSelf());
  EXPECT_FALSE(skid->activeSelf());
  EXPECT_TRUE(radio->activeSelf());
  EXPECT_TRUE(Shown("Canvas/PauseDialog"));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_THAT(Interstitials(trace), ::testing::ElementsAre(2));

  // The object goes away while it is still registered, so resume has to pass over the dead entry
  // and still wake the engine.
  world.Destroy(skid);
  Frames(1);
  ASSERT_TRUE(Click("Canvas/PauseDialog/ResumeButton"));
  EXPECT_TRUE(engine->activeSelf());
  EXPECT_FALSE(Shown("Canvas/PauseDialog"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(gm().Crosshair_obj->activeSelf()) << "the drawn gun's crosshair comes back";
}

TEST_F(LevelUI, LevelSelectionPressedTwiceStartsOneLoadWithItsBarFilling) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  ASSERT_TRUE(Click("Canvas/PauseButton"));
  // An unusual volume, so that finding 1 afterwards shows the exit restored it.
  AudioListener::volume = 0.3f;
  ASSERT_TRUE(Click("Canvas/PauseDialog/LevelSelectionButton"));
  // The second press is accepted by the button but must not start a second load.
  ASSERT_TRUE(Click("Canvas/PauseDialog/LevelSelectionButton"));
  EXPECT_TRUE(Shown("Canvas/LoadingDialog"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume, 1);
  RealSeconds(0.5);
  EXPECT_EQ(world.activeScene().name, "LevelSelection");
  // The trace began before Launch, so it holds the level's own load too: 1 + 1 = 2.
  EXPECT_EQ(trace.Events("scene_load").size(), 2u) << "the level's own load and one more";
}

TEST_F(LevelUI, EveryExitLoadsItsSceneThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    std::string scene;
    int mode;
    std::string_view levelKey;
    int levelAfter;
  };
  // The last two columns are the key holding the chosen level and its value afterwards. Going on
  // moves it from 1 to 2 in the missions, truck and points modes, but leaves a race at 1.
  for (const Case& c : {Case{"Canvas/PauseDialog/RestartButton", "GamePlay", 0, keys::CurrentLevel, 1},
                        Case{"Canvas/PauseDialog/MenuButton", "CarRobotSelection", 0, keys::CurrentLevel, 1},
                        Case{"Canvas/PauseDialog/ModeSelectionButton", "CarRobotSelection", 0, keys::CurrentLevel, 1},
                        Case{"next (mission)", "GamePlay", 0, keys::CurrentLevel, 2},
                        Case{"next (truck)", "GamePlay", 2, keys::selected_truck_level_is, 2},
                        Case{"next (points)", "GamePlay", 3, keys::selected_point_level_is, 2},
                        Case{"next (race)", "GamePlay", 1, keys::selected_multi_level_is, 1}}) {
    SCOPED_TRACE(c.button);
    // A static flag outlives the scene, so it is cleared or the mode selection case would leak
    // into the ones after it.
    MainMenu::mode_selection_on = false;
    Launch([&] {
      Settings::SetInt(keys::mode_is, c.mode);
      Settings::SetInt(c.levelKey, 1);
    });
    // Started after Launch, so the level's own load is not among the events and exactly one is
    // expected.
    TraceCapture t;
    // These names are not paths to buttons; the listener of the next button is called directly.
    if (std::string(c.button).starts_with("next")) {
      ui().newnextlevellistner();
    } else {
      ASSERT_TRUE(Click("Canvas/PauseButton"));
      ASSERT_TRUE(Click(c.button));
    }
    EXPECT_TRUE(Shown("Canvas/LoadingDialog"));
    RealSeconds(0.5);
    EXPECT_EQ(world.activeScene().name, c.scene);
    EXPECT_EQ(Settings::GetInt(c.levelKey), c.levelAfter);
    // Two buttons lead to the same scene, and this flag is the only difference checked between
    // them.
    EXPECT_EQ(MainMenu::mode_selection_on, std::string(c.button).find("ModeSelection") != std::string::npos);
    auto loads = t.Events("scene_load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["scene"], c.scene);
    // The bar follows the build steps of a scene that takes several frames.
    auto bar = t.Events("loading_bar");
    if (c.scene == "GamePlay") {
      ASSERT_GE(bar.size(), 3u);
    }
    // Each recorded fill must be strictly greater than the one before, so the bar neither stalls
    // nor runs back. With fewer than two events there is nothing to compare.
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GT(double(bar[i]["fill"]), double(bar[i - 1]["fill"]));
  }
}

TEST_F(LevelUI, AMissingLoadingBarIsLoggedAndTheLoadGoesOn) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  world.Destroy(ui().LoadingFiller.get());
  // Lets the destruction take effect before the exit goes looking for the bar.
  Frames(1);
  ::testing::internal::CaptureStderr();
  ui().Menu();
  RealSeconds(0.5);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, ::testing::HasSubstr("Async not loaded!"));
  // The bar is only decoration: its loss is reported, but the scene still changes.
  EXPECT_EQ(world.activeScene().name, "CarRobotSelection");
  EXPECT_FALSE(trace.Events("log").empty());
}

TEST_F(LevelUI, ResultMutesEverySourceButWinAudAndResumeAllAudiosUnmutes) {
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  auto* extra = world.CreateObject("Siren")->AddComponent<AudioSource>();
  // Sources in this list are muted along with the game manager's own, so the extra one shows that
  // the list is really walked.
  ui().stopAudios.push_back(extra);
  ui().StopAllAudios();
  // The whole player object is switched off, not only muted, and ResumeAllAudios has to bring it
  // back.
  EXPECT_FALSE(gm().activePlayer->activeSelf());
  EXPECT_TRUE(gm().myAudio->mute);
  EXPECT_TRUE(extra->mute);
  EXPECT_FALSE(gm().win_audio_source->mute) << "the victory sound plays on";
  ui().ResumeAllAudios();
  EXPECT_TRUE(gm().activePlayer->activeSelf());
  EXPECT_FALSE(gm().myAudio->mute);
  EXPECT_FALSE(extra->mute);
}

TEST_F(LevelUI, VoiceOverNeverPicksTheLastClipAndNeedsAtLeastOne) {
  Launch();
  auto clip = [](int i) {
    return std::make_shared<AudioClip>(AudioClip{"vo" + std::to_string(i), 100, 1, std::vector<float>(100)});
  };
  struct Case {
    int clips;
    std::set<int> allowed;
  };
  // With three clips only the first two can come up. A single clip is the exception to leaving out
  // the last, and an empty list stays silent.
  for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{3, {0, 1}}}) {
    SCOPED_TRACE(c.clips);
    TraceCapture t;
    ui().voice_overs.clear();
    for (int i = 0; i < c.clips; ++i) ui().voice_overs.push_back(clip(i));
    // All forty remarks are asked for at once and wait side by side. That many draws make it
    // practically certain that both allowed clips appear.
    for (int i = 0; i < 40; ++i) ui().play_voice_over_sound();
    RealSeconds(0.9);
    EXPECT_TRUE(t.Events("voice_over").empty()) << "a remark waits one second";
    // Takes the total to 1.1 seconds, just past the one second wait.
    RealSeconds(0.2);
    std::set<int> picked;
    for (auto& e : t.Events("voice_over")) picked.insert(int(e["clip"]));
    EXPECT_EQ(picked, c.allowed);
  }
}

TEST_F(LevelUI, DisableAllControlsHidesEveryControlGroup) {
  Launch();
  ui().DisableAllControls();
  for (auto& c : ui().Controls) EXPECT_FALSE(c->activeSelf()) << c->name;
}

}  // namespace
}  // namespace ss::testing
