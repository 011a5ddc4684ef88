// Start of a level in each mode, as the player would find it.
#include <gmock/gmock.h>

#include "content/look/skins.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "play/level_stats.h"
#include "progress/keys.h"
#include "support/gameplay_fixture.h"
#include "support/trace_capture.h"

namespace ss::testing {
namespace {

using Start = GamePlayTest;

TEST_F(Start, MissionLevelShowsItsNumberFirstObjectiveAndRobot) {
  Launch([] {
    Settings::SetInt(keys::CurrentLevel, 1);
    Settings::SetInt(keys::currentRobotGun, 2);
    // Weapon 2 is made both selected and owned; its ownership key is "robotGun2", and only the
    // value 1 counts.
    Settings::SetInt(keys::Numbered(keys::robotGun, 2), 1);
  });
  EXPECT_EQ(gm().level_number_text->text, "Level no 2");
  EXPECT_EQ(gm().objectCount->text, "0/3");
  EXPECT_EQ(gm().Map->radarRange, 1500);
  EXPECT_EQ(gm().currentWeapon, 2);
  EXPECT_EQ(gm().unlockedWepaons, 2);
  EXPECT_TRUE(gm().robotPlayerActive);
  // The || inside EXPECT_FALSE requires both flags to be off.
  EXPECT_FALSE(gm().vehiclePlayerActive || gm().flyingCarActive);
  EXPECT_EQ(gm().HealthSlider->maxValue, 500);
  ASSERT_TRUE(gm().activeObjective);
  EXPECT_TRUE(gm().activeObjective->activeInHierarchy());
  EXPECT_EQ(gm().activeObjective->name, "Soldier0");
  EXPECT_EQ(gm().activePlayer, gm().robotPlayer);
  EXPECT_EQ(gm().robotPlayer->transform().position(), gm().spawnPoints[0]->position());
  EXPECT_TRUE(gm().robotControlsCanvas->transform().GetChild(3)->gameObject().activeSelf());
  // Level 1 has three ground enemies, made when the level woke.
  EXPECT_EQ(gm().levelStats->max_count, 3);
}

// Launching with nothing stored makes CurrentLevel read as 0, which is the tutorial.
TEST_F(Start, TutorialNarrowsTheRadarAndHidesTheLaterControls) {
  Launch();
  EXPECT_EQ(gm().level_number_text->text, "Level no 1");
  EXPECT_EQ(gm().Map->radarRange, 200);
  Transform& controls = gm().robotControlsCanvas->transform();
  // Each child is compared with i < 2, so the test fails both when one of the first two controls
  // is hidden and when a later one shows.
  for (int i = 0; i < controls.childCount(); ++i)
    EXPECT_EQ(controls.GetChild(i)->gameObject().activeSelf(), i < 2) << "control " << i;
  EXPECT_TRUE(gm().joystickRegion->transform().GetChild(1)->gameObject().activeSelf()) << "the tutorial hand shows";
}

TEST_F(Start, PointsLevelStartsAtZeroOfItsTargetOnASpawnPoint) {
  Launch([] { Settings::SetInt(keys::mode_is, 3); });
  EXPECT_EQ(gm().points->text, "0/500");
  EXPECT_EQ(gm().total_points_in_level, 500);
  EXPECT_EQ(gm().activeLevel->name, "PointBasedLevel");
  glm::vec3 at = gm().robotPlayer->transform().position();
  // Which spawn point the level uses is left open here: a match with any of them passes, within a
  // small distance because positions are floats.
  bool onSpawn = false;
  for (auto& s : gm().spawnPoints) onSpawn |= glm::distance(s->position(), at) < 1e-4f;
  EXPECT_TRUE(onSpawn);
  EXPECT_TRUE(gm().robotPlayer->activeSelf());
}

// Weapon 3 is inside the valid range 0..3, so the zero expected here can't come from the
// out-of-range fallback of ReadStoredIndex.
TEST_F(Start, TruckModeKeepsWeaponZeroWhateverIsStored) {
  Launch([] {
    Settings::SetInt(keys::mode_is, 2);
    Settings::SetInt(keys::currentRobotGun, 3);
  });
  EXPECT_EQ(gm().currentWeapon, 0);
  EXPECT_EQ(gm().level_number_text->text, "Level no 1");
  EXPECT_EQ(gm().objectCount->text, "0/2");
  EXPECT_TRUE(gm().robotPlayerActive);
}

TEST_F(Start, RaceModeSetsNoBodyFlagRobotOrSensitivity) {
  Launch([] {
    Settings::SetInt(keys::mode_is, 1);
    Settings::SetInt(keys::currentPlayer, 1);
    Settings::SetFloat(keys::Senstivity, 2.5f);
  });
  EXPECT_FALSE(gm().robotPlayerActive || gm().vehiclePlayerActive || gm().flyingCarActive);
  EXPECT_FALSE(gm().robotPlayer->activeSelf()) << "no robot in a race";
  // Only the absence of the stored 2.5 is checked, because a race leaves the slider at whatever
  // value it had.
  EXPECT_NE(gm().senstivitySlider->value(), 2.5f);
  EXPECT_TRUE(gm().vehiclePlayer[1]->activeSelf());
  EXPECT_FALSE(gm().vehiclePlayer[0]->activeSelf());
  // No race level is stored, so it reads as 0 and the path comes from the first environment.
  EXPECT_EQ(gm().race_manager->pathContainer, &gm().multiplayer_env[0]->transform().GetChild(0)->gameObject().transform());
  EXPECT_TRUE(gm().multiplayer_GO[0]->activeSelf());
}

// With no Senstivity key stored, both the pad and the slider have to show SenstivityDefault, not
// the 0 that other absent floats read as.
TEST_F(Start, SensitivityDefaultsToOneAndIsApplied) {
  Launch();
  EXPECT_EQ(gm().touchTrackPad->touchSmoothing, 1.0f);
  EXPECT_EQ(gm().senstivitySlider->value(), 1.0f);
}

// Each value is past the end of its list: levels stop at 99, pairs at 2 and robot weapons at 3.
TEST_F(Start, StoredIndexesOutsideTheirListsReadAsZero) {
  TraceCapture trace;
  Launch([] {
    Settings::SetInt(keys::CurrentLevel, 250);
    Settings::SetInt(keys::currentPlayer, 7);
    Settings::SetInt(keys::currentRobotGun, 9);
  });
  EXPECT_EQ(gm().levelNo, 0);
  EXPECT_EQ(gm().level_number_text->text, "Level no 1");
  EXPECT_EQ(gm().currentWeapon, 0);
  auto events = trace.Events("stored_index_out_of_range");
  std::vector<std::string> keysSeen;
  for (auto& e : events) keysSeen.push_back(e["key"]);
  // A superset match lets other indexes be reported as well, and ignores order and repeats.
  EXPECT_THAT(keysSeen, ::testing::IsSupersetOf({"CurrentLevel", "currentPlayer", "currentRobotGun"}));
}

TEST_F(Start, BriefingIsTypedOnRealTimeAndTheTimerWaitsForTheButton) {
  TraceCapture trace;
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  Time::SetTimeScale(0);  // a frozen game still types its briefing
  const std::string brief = gm().levelStats->missionText;
  // Two extra intervals leave room for the last character: a briefing of 100 characters is given
  // 4.08 s.
  RealSeconds(0.04 * (brief.size() + 2));
  EXPECT_EQ(gm().missionText->text, brief);
  auto chars = trace.Events("briefing_char");
  ASSERT_EQ(chars.size(), brief.size());
  double first = chars.front()["t"], last = chars.back()["t"];
  // Measured from the first character to the last, so 100 characters have 99 gaps and should span
  // 3.96 s.
  EXPECT_NEAR((last - first) / double(brief.size() - 1), 0.04, 0.002);

  EXPECT_TRUE(gm().timerRef->stop);
  Time::SetTimeScale(1);
  // Time runs at normal speed again here; otherwise a stopped clock could be explained by the
  // frozen time scale alone.
  RealSeconds(2);
  EXPECT_TRUE(gm().timerRef->stop) << "the clock waits for the briefing to close";
  auto* ok = world.Find("Canvas/MissionBox/OkButton")->GetComponent<Button>();
  ASSERT_TRUE(ok->Click());
  EXPECT_FALSE(gm().missionInstructionBox->activeSelf());
  EXPECT_FALSE(gm().timerRef->stop);
  // Exact equality holds because the test lets no time pass between the click and this check.
  EXPECT_EQ(gm().timerRef->timeLeft, gm().levelStats->time);
  EXPECT_EQ(trace.Events("timer_start").size(), 1u);
}

// One row of the table below; dressed is false where the stored skin has no material set, so the
// scene's paint should stay.
struct SkinCase {
  int pair, skin;
  bool dressed;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SkinCase. Without it a failing row is reported as raw bytes.
void PrintTo(const SkinCase& c, std::ostream* os) { *os << "pair " << c.pair << " skin " << c.skin; }

class Skins : public GamePlayTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(Skins, StoredSkinDressesRobotCarAndRig) {
  SkinCase c = GetParam();
  Launch([&] {
    Settings::SetInt(keys::currentPlayer, c.pair);
    // Pairs count from 0 but the key names from 1: pair 0 is stored under player_1, pair 1 under
    // player_2.
    Settings::SetInt(c.pair == 0 ? keys::player_1_selected_skin_is : keys::player_2_selected_skin_is, c.skin);
  });
  // Indexed by pair, then skin: SkinCase{1, 2, true} picks RobotTwoSkin3 and CarTwoSkin3.
  const MaterialList* robotSets[2][3] = {{&gm().RobotOneSkin1, &gm().RobotOneSkin2, &gm().RobotOneSkin3},
                                         {&gm().RobotTwoSkin1, &gm().RobotTwoSkin2, &gm().RobotTwoSkin3}};
  const MaterialList* carSets[2][3] = {{&gm().CarOneSkin1, &gm().CarOneSkin2, &gm().CarOneSkin3},
                                       {&gm().CarTwoSkin1, &gm().CarTwoSkin2, &gm().CarTwoSkin3}};
  auto& carBody = c.pair == 0 ? gm().CarOneMeshRender : gm().CarTwoMeshRender;
  auto& rigBody = c.pair == 0 ? gm().TransformationRobotSkinnedMesh1 : gm().TransformationRobotSkinnedMesh2;
  if (c.dressed) {
    // The tables are indexed only in this branch, since skins 3 and -1 would fall outside their
    // three columns.
    const MaterialList& robot = *robotSets[c.pair][c.skin];
    EXPECT_EQ(gm().Robot->materials, robot);
    // The head wears just the third material of the robot's set, so each set needs at least three.
    EXPECT_EQ(gm().RobotHead->materials, MaterialList{robot[2]});
    EXPECT_EQ(rigBody->materials, robot);
    EXPECT_EQ(carBody->materials, *carSets[c.pair][c.skin]);
  } else {
    // The scene's own paint stays on.
    EXPECT_EQ(gm().Robot->materials, gm().RobotOneSkin1);
  }
}

// Skins 3 and -1 sit just outside 0..2. Both undressed rows use pair 0, because that branch
// compares with RobotOneSkin1; a row for another pair would need its own expected paint.
INSTANTIATE_TEST_SUITE_P(Table, Skins,
                         ::testing::Values(SkinCase{0, 0, true}, SkinCase{0, 1, true}, SkinCase{0, 2, true},
                                           SkinCase{1, 1, true}, SkinCase{1, 2, true}, SkinCase{0, 3, false},
                                           SkinCase{0, -1, false}));

// A skin of 1 is stored for the truck on purpose, to show that it is ignored and skin 0 stays on.
TEST_F(Start, TruckPairIsNeverDressed) {
  Launch([] {
    Settings::SetInt(keys::currentPlayer, 2);
    Settings::SetInt(keys::player_3_selected_skin_is, 1);
  });
  // The truck keeps the one paint it was built with.
  EXPECT_EQ(gm().Robot->materials, look::Skin(2, 0).robot);
  EXPECT_EQ(gm().CarThreeMeshRender->materials, look::Skin(2, 0).car);
}

}  // namespace
}  // namespace ss::testing

namespace ss::testing {
namespace {

TEST_F(Start, FadeFromBlackTakesOneSecondAndPointerHidesAfterFour) {
  Launch([] { Settings::SetInt(keys::CurrentLevel, 1); });
  Image* fade = gm().img.get();
  // Called directly, so the checks that follow see the fade before any time has passed.
  gm().FadeStart();
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fade->color.a, 1.0f) << "the first frame is fully black";
  EXPECT_TRUE(gm().activePlayer->activeSelf()) << "the player came back after its reset";
  RealSeconds(0.5);
  // Halfway through a one-second fade the alpha should be 0.5; the tolerance allows for the frame
  // on which the wait ends.
  EXPECT_NEAR(fade->color.a, 0.5f, 0.03f);
  // Brings the total to 1.05 s, just past the end of the fade.
  RealSeconds(0.55);
  EXPECT_FALSE(fade->gameObject().activeSelf());

  Image* pointer = CreateObject("Pointer")->AddComponent<Image>();
  gm().StartCoroutine(gm().DisablePointer(pointer));
  // This wait and the next end at 3.9 s and 4.1 s, on either side of the four-second limit.
  RealSeconds(3.9);
  EXPECT_TRUE(pointer->enabled());
  RealSeconds(0.2);
  EXPECT_FALSE(pointer->enabled());
  EXPECT_TRUE(pointer->gameObject().activeSelf()) << "the image, not its object, goes";
}

}  // namespace
}  // namespace ss::testing
