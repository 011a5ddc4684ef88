// How a level is won or lost: objectives, points, the player's health, the
// warnings, the victory sounds and the race finish.
#include <gmock/gmock.h>

#include "behaviours/vehicle_audio_off.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/house_adverts.h"
#include "play/level_stats.h"
#include "play/racer_statistics.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"
#include "support/gameplay_fixture.h"
#include "support/trace_capture.h"

namespace ss::testing {
namespace {

// Checks the rules that end a level by calling the game manager's methods on a launched level and
// reading back its fields, its UI texts and the trace. Settings that choose the mode and level are
// stored in the callback given to Launch, while health, counters and flags are set afterwards to
// override what the level started with. A result leaves the game manager as a game_over_ui event
// carrying an outcome and a delay, which Reports collects. The two race tests work through
// RacerStatistics instead and follow the finish to its payment and unlocking.
class Rules : public GamePlayTest {
 protected:
  std::vector<nlohmann::json> Reports(const TraceCapture& t) { return t.Events("game_over_ui"); }
};

TEST_F(Rules, ThirdObjectiveOfThreeWinsAndEachShowsTheNext) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  ASSERT_EQ(gm().levelObj.size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    // UpdateObjective moves activeObjective on, so the finished one has to be held from before the
    // call.
    Ref<GameObject> before = gm().activeObjective;
    gm().UpdateObjective();
    EXPECT_FALSE(before->activeSelf()) << "objective " << i << " is hidden once done";
    EXPECT_EQ(gm().objectCount->text, std::to_string(i) + "/3");
    if (i < 3) {
      // The loop counts finished objectives from 1 while levelObj counts from 0, so index i is
      // already the next one: after the first update the text reads 1/3 and levelObj[1] is active.
      EXPECT_EQ(gm().activeObjective, gm().levelObj[static_cast<size_t>(i)]);
      EXPECT_TRUE(gm().activeObjective->activeSelf());
      EXPECT_FALSE(gm().gameOver);
      EXPECT_TRUE(Reports(trace).empty());
    }
  }
  EXPECT_TRUE(gm().gameOver);
  EXPECT_TRUE(gm().activePlayer->transform().GetChild(2)->gameObject().activeSelf()) << "the victory object shows";
  auto reports = Reports(trace);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["result"], true);
  // The delay is in seconds and is what holds the win dialog back; a death reports 2 instead.
  EXPECT_EQ(reports[0]["delay"], 3.0);

  gm().UpdateObjective();  // a late report past the total
  // The counter is not capped at the total, and each call at or past it sends another report, so
  // whoever receives the reports has to drop the repeats.
  EXPECT_EQ(gm().objectCount->text, "4/3");
  EXPECT_EQ(Reports(trace).size(), 2u) << "reported again; the level UI ignores it";
}

TEST_F(Rules, TutorialBriefsEachStepButTheLast) {
  Launch();
  const auto& steps = gm().levelStats->objectiveString;
  ASSERT_EQ(steps.size(), 3u);
  // The first update already briefs step 1, so steps[0] is not expected from any update here.
  for (int i = 1; i <= 2; ++i) {
    // Hidden by hand before each update, so that finding it active afterwards proves this update
    // opened it.
    gm().missionInstructionBox->SetActive(false);
    gm().UpdateObjective();
    EXPECT_EQ(gm().missionText->text, steps[static_cast<size_t>(i)]);
    EXPECT_TRUE(gm().missionInstructionBox->activeSelf());
  }
  gm().missionInstructionBox->SetActive(false);
  gm().UpdateObjective();
  EXPECT_FALSE(gm().missionInstructionBox->activeSelf()) << "the last step wins instead";
  EXPECT_TRUE(gm().gameOver);
}

// One hit: the health before it, the damage, and whether that hit alone must end the game.
struct HitCase {
  float health, damage;
  bool dies;
};

TEST_F(Rules, HealthAtOrBelowZeroIsADeathReportedOnce) {
  // The three cases leave 0, 0.5 and -15 health, which covers landing exactly on zero, just
  // surviving and overshooting.
  for (HitCase c : {HitCase{10, 10, true}, HitCase{10, 9.5f, false}, HitCase{10, 25, true}}) {
    SCOPED_TRACE(::testing::Message() << c.health << " hit by " << c.damage);
    TraceCapture trace;
    Launch();
    gm().playerHealth = c.health;
    gm().ReducePlayerHealth(c.damage);
    // Only the slider stops at zero. After 25 damage on 10 health it shows 0 while playerHealth
    // holds -15.
    EXPECT_FLOAT_EQ(gm().HealthSlider->value(), std::max(0.0f, c.health - c.damage));
    EXPECT_EQ(gm().gameOver, c.dies);
    // The flag runs opposite to its name: it is true while the player lives and turns false with
    // the death, which keeps later hits from reporting again.
    EXPECT_EQ(gm().deadOnce, !c.dies);
    gm().ReducePlayerHealth(5);
    EXPECT_FLOAT_EQ(gm().playerHealth, c.health - c.damage - 5) << "later hits still count";
    auto reports = Reports(trace);
    // The second hit also kills the survivor (0.5 - 5 = -4.5), so each of the three cases ends
    // with exactly one report, sent by whichever hit first reached zero.
    ASSERT_EQ(reports.size(), c.dies || c.health - c.damage - 5 <= 0 ? 1u : 0u);
    if (!reports.empty()) {
      EXPECT_EQ(reports[0]["result"], false);
      EXPECT_EQ(reports[0]["delay"], 2.0);
    }
  }
}

TEST_F(Rules, OnlyTheFlyingCarsDeathLeavesABlastForOneAndAHalfSeconds) {
  for (bool flying : {true, false}) {
    SCOPED_TRACE(flying ? "flying car" : "robot");
    Launch();
    // The robot case keeps the flags as Launch left them; the flying car has to be switched on by
    // hand, with the robot switched off.
    if (flying) {
      gm().robotPlayerActive = false;
      gm().flyingCarActive = true;
    }
    gm().ReducePlayerHealth(gm().playerHealth);
    Frames(1);
    GameObject* blast = world.Find("Blast");
    EXPECT_EQ(blast != nullptr, flying);
    if (!blast) continue;
    EXPECT_EQ(blast->transform().position(), gm().activePlayer->transform().position());
    // The Ref turns false once the object is destroyed, where the raw pointer would be left
    // dangling.
    Ref<GameObject> r(blast);
    // The two waits stand on either side of the 1.5 second lifetime: the blast is still there
    // after about 1.4 seconds and gone after 1.55.
    RealSeconds(1.4);
    EXPECT_TRUE(r);
    RealSeconds(0.15);
    EXPECT_FALSE(r);
  }
}

TEST_F(Rules, PointsLevelTwoIsWonAtNineHundredExactOrOvershot) {
  struct Case {
    std::vector<int> kills;
    bool won;
  };
  // The sums are 900, 950 and 899: exactly the target, past it, and one point short.
  for (const Case& c : {Case{{300, 300, 300}, true}, Case{{500, 450}, true}, Case{{500, 399}, false}}) {
    TraceCapture trace;
    Launch([] {
      Settings::SetInt(keys::mode_is, 3);
      Settings::SetInt(keys::selected_point_level_is, 2);
    });
    ASSERT_EQ(gm().total_points_in_level, 900);
    gm().UpdateObjective();  // an objective report in points mode does nothing
    EXPECT_FALSE(gm().gameOver);
    int sum = 0;
    for (int k : c.kills) {
      sum += k;
      gm().update_points(k);
    }
    // The total is shown uncapped, so the overshooting case reads 950/900.
    EXPECT_EQ(gm().points->text, std::to_string(sum) + "/900");
    EXPECT_EQ(gm().gameOver, c.won);
    EXPECT_EQ(Reports(trace).size(), c.won ? 1u : 0u);
  }
}

TEST_F(Rules, CivilianWarningHidesTwoSecondsAfterTheFirstReport) {
  Launch();
  gm().DontHarm();
  EXPECT_TRUE(gm().DontHarmCivilians->activeSelf());
  RealSeconds(1);
  gm().DontHarm();
  // This makes 2.05 seconds since the first report but only 1.05 since the second. Had the second
  // report restarted the wait, the warning would still be showing.
  RealSeconds(1.05);
  EXPECT_FALSE(gm().DontHarmCivilians->activeSelf()) << "the first hide ends the warning";
}

TEST_F(Rules, FlyWarningComesOnThe1202ndCountedFrameOnlyWhereItApplies) {
  struct Case {
    const char* what;
    int mode, level;
    bool tookOff, warns;
  };
  // Mode 0 is the missions, where only levels 3 and 20 of those tried warn. Level 3 in the truck
  // and points modes shows that the level number alone is not enough, and the last case that
  // having taken off cancels the warning.
  for (Case c : {Case{"mission 3", 0, 3, false, true}, Case{"mission 20", 0, 20, false, true},
                 Case{"mission 4", 0, 4, false, false}, Case{"truck", 2, 3, false, false},
                 Case{"points", 3, 3, false, false}, Case{"taken off", 0, 3, true, false}}) {
    SCOPED_TRACE(c.what);
    Launch([&] { Settings::SetInt(keys::mode_is, c.mode); });
    // Set after Launch, so the rule sees the wanted level number without that level having to be
    // loaded.
    gm().levelNo = c.level;
    // Gives the count a known start whatever ran during Launch; the 1202 frames below are measured
    // from here.
    gm().counter_for_buzzer = -1;
    gm().player_fly_or_not = c.tookOff;
    Frames(1201);
    EXPECT_FALSE(gm().buzzer);
    Frames(1);
    EXPECT_EQ(gm().buzzer, c.warns);
    EXPECT_EQ(gm().warning_buzzer->activeSelf(), c.warns);
    EXPECT_EQ(gm().buzzer_audio_source->oneShots().size(), c.warns ? 1u : 0u);
  }
}

TEST_F(Rules, VictorySoundNeverReadsPastItsList) {
  Launch();
  // Each call makes a separate clip object, so comparing pointers is enough to tell which one was
  // picked.
  auto clip = [](const char* n) { return std::make_shared<AudioClip>(AudioClip{n, 100, 1, std::vector<float>(100)}); };
  struct Case {
    size_t clips;
    std::vector<int> allowed;
  };
  // One or two clips give the first. From three up, both the first and the last are left out:
  // three clips leave only index 1, five leave 1 to 3.
  for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{2, {0}}, Case{3, {1}}, Case{5, {1, 2, 3}}}) {
    SCOPED_TRACE(::testing::Message() << c.clips << " clips");
    gm().winAud.clear();
    for (size_t i = 0; i < c.clips; ++i) gm().winAud.push_back(clip(("v" + std::to_string(i)).c_str()));
    // Clears the pick of the previous case, so that only clips chosen in this one can be counted.
    gm().win_audio_source->clip = nullptr;
    std::set<int> picked;
    // Sixty draws make it practically certain that every allowed index turns up, which the exact
    // set comparison needs.
    for (int i = 0; i < 60; ++i) {
      gm().play_victory_sounds();
      for (size_t k = 0; k < c.clips; ++k)
        if (gm().win_audio_source->clip == gm().winAud[k]) picked.insert(static_cast<int>(k));
    }
    EXPECT_THAT(picked, ::testing::ContainerEq(std::set<int>(c.allowed.begin(), c.allowed.end())));
  }
}

TEST_F(Rules, RaceFinishCrossedTwicePaysAndUnlocksOnce) {
  // The finish is crossed by moving the car onto the line, so physics has to run to notice the
  // contact.
  world.AddSystem(std::make_unique<PhysicsSystem>(world));
  auto* ads = world.AddSystem(std::make_unique<HouseAdverts>(world));
  AdvertService::Install(ads);
  TraceCapture trace;
  Launch([] {
    Settings::SetInt(keys::mode_is, 1);
    Settings::SetFloat(keys::player_coins, 1000);
  });
  // What the race manager and the vehicle controller set up on the racer.
  GameObject& car = *gm().vehiclePlayer[0];
  car.tag = RacerStatistics::kPlayerTag;
  car.AddComponent<BoxCollider>(glm::vec3(2, 1.5f, 4));
  car.AddComponent<Rigidbody>()->SetKinematic(true);
  // Registered as a vehicle sound so that the finish can be seen to silence it.
  GameObject* engine = world.CreateObject("EngineSound", &car.transform());
  vehicle_audio_off::Lookup()->get_all_audiosources(engine);
  auto* racer = car.GetComponent<RacerStatistics>();
  racer->StartRace();
  EXPECT_EQ(racer->vehicleName, "Police Limo");

  Transform* finish = gm().multiplayer_env[0]->transform().Find("FinishLine");
  ASSERT_NE(finish, nullptr);
  GameObject* line = &finish->gameObject();
  glm::vec3 at = line->transform().position();
  // Each pass first steps 10 units off the line and runs a few frames there, so that coming back
  // counts as a new crossing.
  for (int lap = 0; lap < 2; ++lap) {
    car.transform().SetPosition(at + glm::vec3(0, 0, -10));
    Frames(3);
    car.transform().SetPosition(at);
    Frames(3);
  }
  // Both crossings count as laps, but the payment, unlock, advert, sound and trace event below
  // belong to the first alone.
  EXPECT_EQ(racer->lap, 2);
  EXPECT_TRUE(racer->game_end_called);
  // The prize is only known to lie within a range, so the 1000 starting coins are taken off and
  // the rest is checked against both ends.
  float paid = PlayerPrefsManager::GetPlayerCoins() - 1000;
  EXPECT_GE(paid, RacerStatistics::kMinCoins);
  EXPECT_LE(paid, RacerStatistics::kMaxCoins);
  EXPECT_EQ(Settings::GetInt(keys::UnlockedLevels_multi_levels), 1);
  EXPECT_EQ(trace.Events("race_finish").size(), 1u);
  EXPECT_TRUE(line->transform().GetChild(0)->gameObject().activeSelf()) << "the finish flag shows";
  EXPECT_FALSE(engine->activeSelf()) << "the car is silenced";
  EXPECT_EQ(gm().win_audio_source->oneShots().size(), 1u);
  auto adverts = trace.Events("advert");
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0]["kind"], "interstitial");
  EXPECT_EQ(adverts[0]["placement"], 3);

  racer->EndRace(2);
  // The rank text must stay at 2, which shows that this second call changes nothing.
  racer->EndRace(1);  // declared once per racer
  EXPECT_TRUE(gm().multiplayer_new_screen->activeSelf());
  EXPECT_EQ(gm().rank_text->text, "2");
  gm().off_multiplayer_race_end();
  EXPECT_FALSE(gm().multiplayer_new_screen->activeSelf());
}

TEST_F(Rules, RaceWonBelowTheUnlockedOneUnlocksNothingAndOthersRacersPayNothing) {
  Launch([] {
    Settings::SetInt(keys::mode_is, 1);
    Settings::SetInt(keys::selected_multi_level_is, 2);
    Settings::SetInt(keys::UnlockedLevels_multi_levels, 5);
  });
  GameObject* flagged = world.CreateObject("Finish");
  // The finish shows the first child of the object it is given, so this bare one needs a flag too.
  world.CreateObject("Flag", &flagged->transform())->SetActive(false);
  GameObject* rival = world.CreateObject("Rival");
  auto* rivalStats = rival->AddComponent<RacerStatistics>();
  rivalStats->StartRace();
  // Called directly, without physics. The rival lacks the player tag, so its lap is counted but
  // the game does not end and nothing is paid.
  rivalStats->FinishCrossed(*flagged);
  EXPECT_EQ(rivalStats->lap, 1);
  EXPECT_FALSE(rivalStats->game_end_called);
  EXPECT_EQ(PlayerPrefsManager::GetPlayerCoins(), 0);

  GameObject& car = *gm().vehiclePlayer[0];
  car.tag = RacerStatistics::kPlayerTag;
  car.GetComponent<RacerStatistics>()->FinishCrossed(*flagged);
  EXPECT_GT(PlayerPrefsManager::GetPlayerCoins(), 0);
  // The race won is number 2 and 5 are already unlocked, so the stored count must not drop back.
  EXPECT_EQ(Settings::GetInt(keys::UnlockedLevels_multi_levels), 5);
}

}  // namespace
}  // namespace ss::testing
