// The level clock, the level's own spawning and the spawn helpers, on small
// hand-built fixtures.
#include <gmock/gmock.h>

#include "platform/anim/animator.h"
#include "platform/kits/shooter/shooter_health.h"
#include "platform/kits/traffic/traffic_controller.h"
#include "platform/render/renderer.h"
#include "platform/store/settings.h"
#include "platform/store/settings_store.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "play/spawner.h"
#include "play/timer.h"
#include "play/ui_manager.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Puts the game manager, UI manager and clock on one controller object, with settings kept in
// memory. The world owns the objects, so the raw pointers here are only for access.
class LevelFixture : public WorldTest {
 protected:
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  GameObject* controller = nullptr;
  GameManager* gm = nullptr;
  Timer* timer = nullptr;
  UIManager* ui = nullptr;

  void SetUp() override {
    // Installed before the managers are added, so that any setting they read while waking comes
    // from this empty store.
    Settings::Install(store.get());
    controller = world.CreateObject("LevelController");
    gm = controller->AddComponent<GameManager>();
    ui = controller->AddComponent<UIManager>();
    timer = controller->AddComponent<Timer>();
  }
  // Settings holds a plain pointer to the store, so it is cleared before the fixture destroys the
  // store.
  void TearDown() override { Settings::Install(nullptr); }

  // A level with `kinds` enemy templates, each tagged with its kind index.
  LevelStats* MakeLevel(int kinds, int maxCount, bool active = true) {
    GameObject* level = world.CreateObject("Level", &controller->transform());
    // The level stays inactive while its fields are filled, because LevelStats spawns its first
    // batch when it wakes. Activating it at the end starts that batch with templates, places and
    // max_count in place.
    level->SetActive(false);
    auto* stats = level->AddComponent<LevelStats>();
    stats->max_count = maxCount;
    for (int k = 0; k < kinds; ++k) {
      // Captures k by value, since the template is called long after the loop has ended. The child
      // named body lets a test see whether a spawned enemy has let go of its child.
      stats->enemies.push_back(Template{"kind" + std::to_string(k), [k] {
                                          GameObject* e = CreateObject("kind" + std::to_string(k));
                                          CreateObject("body", &e->transform());
                                          return e;
                                        }});
      stats->enemies_spawn.push_back(world.CreateObject("place" + std::to_string(k), &level->transform()));
    }
    stats->croco_spawn_objs.push_back(world.CreateObject("croco", &level->transform()));
    stats->tank_spawn_objs.push_back(world.CreateObject("tank", &level->transform()));
    stats->warning_buzzer = world.CreateObject("warning");
    stats->warning_buzzer->SetActive(false);
    if (active) level->SetActive(true);
    return stats;
  }
  int Count(const std::string& name) {
    int n = 0;
    // Counts root objects only. A body still attached to its enemy is skipped, while one that has
    // been detached counts.
    for (auto* o : world.FindObjectsOfType<Transform>())
      if (o->gameObject().name == name && !o->parent()) ++n;
    return n;
  }
};

TEST_F(LevelFixture, PointsTableAndGroundBatchAtWake) {
  // Kinds 0 to 5 are ground enemies and 6 to 8 are flyers. With max_count 12, waking the level
  // must make exactly 12 enemies, all of ground kinds.
  LevelStats* stats = MakeLevel(9, 12);
  ASSERT_EQ(stats->points_to_clear.size(), 100u);
  EXPECT_EQ(stats->points_to_clear[0], 500);
  EXPECT_EQ(stats->points_to_clear[1], 700);
  // The table rises by 200 a level from 500: 500 + 99 * 200 = 20300.
  EXPECT_EQ(stats->points_to_clear[99], 20300);
  int made = 0;
  for (int k = 0; k < 9; ++k) {
    int n = Count("kind" + std::to_string(k));
    made += n;
    if (k >= 6) {
      EXPECT_EQ(n, 0) << "a ground batch never has flyers";
    }
  }
  EXPECT_EQ(made, 12);
}

TEST_F(LevelFixture, KillsReplaceOnTheGroundUnlessThePlayerFlies) {
  // With max_count 0 nothing spawns at wake, so the counts come only from the calls below. Each
  // loop makes 60 calls because a single call need not pick a flyer.
  LevelStats* stats = MakeLevel(9, 0);
  for (int i = 0; i < 60; ++i) stats->spawn_new_enmy();
  for (int k = 6; k < 9; ++k) EXPECT_EQ(Count("kind" + std::to_string(k)), 0);
  gm->flyingCarActive = true;
  for (int i = 0; i < 60; ++i) stats->spawn_new_enmy();
  int flyers = Count("kind6") + Count("kind7") + Count("kind8");
  EXPECT_GT(flyers, 0);
  // A flyer's child leaves it and keeps its place.
  EXPECT_GT(Count("body"), 0);
}

TEST_F(LevelFixture, FirstFlyerWarnsAfterTwoSecondsForFive) {
  LevelStats* stats = MakeLevel(9, 0);
  gm->flyingCarActive = true;
  while (!stats->buzzer_bool) stats->spawn_new_enmy();
  // Times from the first flyer: still off at 1.9 s, on at 2.1 s, still on at 6.9 s, off at 7.2 s.
  // That brackets a start at 2 s and a length of 5 s. The last wait shows that the later flyers
  // did not queue another warning.
  RealSeconds(1.9);
  EXPECT_FALSE(stats->warning_buzzer->activeSelf());
  RealSeconds(0.2);
  EXPECT_TRUE(stats->warning_buzzer->activeSelf());
  for (int i = 0; i < 40; ++i) stats->spawn_any_enemy();  // later flyers warn no more
  RealSeconds(4.8);
  EXPECT_TRUE(stats->warning_buzzer->activeSelf());
  RealSeconds(0.3);
  EXPECT_FALSE(stats->warning_buzzer->activeSelf());
  RealSeconds(10);
  EXPECT_FALSE(stats->warning_buzzer->activeSelf());
}

TEST_F(LevelFixture, MissingTemplateOrPlaceSkipsTheSpawn) {
  LevelStats* stats = MakeLevel(2, 0);
  // Kind 1 has a template but takes its place from the croco list, so emptying that list is enough
  // to stop it. Kind 0 uses its own place and still spawns, which shows the skipped calls don't
  // block the others.
  stats->croco_spawn_objs.clear();
  for (int i = 0; i < 30; ++i) stats->spawn_ground_single_enemy();  // kinds 2..5 have no template
  EXPECT_EQ(Count("kind1"), 0);
  EXPECT_GT(Count("kind0"), 0);
}

TEST_F(LevelFixture, ClockShowsMinutesAndSecondsAndLosesOnceBelowZero) {
  TraceCapture trace;
  LevelStats* stats = MakeLevel(0, 0);
  stats->time = 62;
  gm->levelStats = stats;
  // One frame passes first, so that the behaviours have started before StartTimer sets the times
  // under test.
  Frames(1);
  struct Case {
    float from;
    const char* minutes;
    const char* seconds;
  };
  // Each case loses one frame of 1/60 s before it is read, and fractions are dropped. 61.5 shows
  // 01:01, and 600 becomes 599.98 and shows 09:59. 0.2 shows 00:00 without being a loss yet.
  for (Case c : {Case{61.5f + 1.0f / 60, "01", "01"}, Case{0.2f + 1.0f / 60, "00", "00"}, Case{600.0f, "09", "59"},
                 Case{659.0f, "10", "58"}}) {
    timer->StartTimer(c.from);
    Frames(1);
    EXPECT_EQ(timer->minuteText, c.minutes) << c.from;
    EXPECT_EQ(timer->secondsText, c.seconds) << c.from;
  }
  timer->StartTimer(0.06f);
  Frames(3);
  // After three frames 0.06 - 0.05 = 0.01 s is left, so the clock must still be running.
  EXPECT_FALSE(timer->stop);
  Frames(1);  // 0.06 - 4/60 < 0: the loss is on this frame
  EXPECT_TRUE(timer->stop);
  auto over = trace.Events("game_over_ui");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["result"], false);
  EXPECT_EQ(over[0]["delay"], 0);
}

TEST_F(LevelFixture, ClockFollowsScaledTime) {
  timer->StartTimer(10);
  // A frozen game must freeze the clock even though real time goes on. At scale 1 a real second
  // takes one second off, within about a frame.
  world.time().timeScale = 0;
  RealSeconds(3);
  EXPECT_FLOAT_EQ(timer->timeLeft, 10);
  world.time().timeScale = 1;
  RealSeconds(1);
  EXPECT_NEAR(timer->timeLeft, 9, 0.02);
}

TEST_F(LevelFixture, DeadStreetEnemyLowersTheCountOnceAndGoes) {
  auto* traffic = world.CreateObject("Traffic")->AddComponent<TrafficController>();
  traffic->humanEnemyCount = 4;
  GameObject* enemy = world.CreateObject("thug");
  enemy->tag = "EnemySpawn";
  auto* health = enemy->AddComponent<ShooterHealth>();
  enemy->AddComponent<DestroyEnemySpawner>();
  // The Ref turns false once the object is destroyed, so it can be tested at a point where the raw
  // pointer could no longer be used.
  Ref<GameObject> r(enemy);
  Frames(5);
  EXPECT_EQ(traffic->humanEnemyCount, 4);
  health->health = 0;
  // 60 frames after death the count has dropped but the object is still there. After 91 frames it
  // is gone, and its removal must not lower the count again.
  Frames(60);
  EXPECT_EQ(traffic->humanEnemyCount, 3);
  EXPECT_TRUE(r);
  Frames(31);
  EXPECT_FALSE(r);
  EXPECT_EQ(traffic->humanEnemyCount, 3);
}

TEST_F(LevelFixture, SpawnMarkerIsInvisibleInPlay) {
  GameObject* marker = world.CreateObject("marker");
  auto* r = marker->AddComponent<MeshRenderer>();
  marker->AddComponent<Spawner>();
  Frames(1);
  EXPECT_FALSE(r->enabled());
}

TEST_F(LevelFixture, TransformButtonAttentionFollowsTheLevel) {
  GameObject* button = world.CreateObject("TransformButton");
  auto* anim = button->AddComponent<Animator>();
  gm->transform_button = button;
  // 40 entries keep every level used below, up to 35, inside the list. They are left inactive so
  // that none of them wakes.
  for (int i = 0; i < 40; ++i) gm->Levels.push_back(MakeLevel(0, 0, false)->gameObject());
  struct Case {
    int level;
    bool sceneSetting;
    bool expected;
  };
  // Three outcomes: level 2 switches the animator off although the scene had it on, the levels
  // from 1 to 34 listed with true switch it on, and level 35 leaves whatever the scene set. That
  // is why 35 appears with both settings.
  for (Case c : {Case{2, true, false}, Case{1, false, true}, Case{3, false, true}, Case{13, false, true},
                 Case{24, false, true}, Case{34, false, true}, Case{35, false, false}, Case{35, true, true}}) {
    Settings::SetInt("CurrentLevel", c.level);
    anim->SetEnabled(c.sceneSetting);
    gm->Start();
    EXPECT_EQ(anim->enabled(), c.expected) << "level " << c.level;
  }
}

}  // namespace
}  // namespace ss::testing
