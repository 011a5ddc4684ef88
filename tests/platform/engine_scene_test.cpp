/*
 * Drives scene loads through the world and checks when the old scene goes and the new one comes
 * alive. The fixture registers a four-step scene and an empty one before each test; every object
 * the first one builds carries a behaviour that counts its Awake calls. An asynchronous load
 * advances one build step per frame and swaps scenes with the last step, while a load by index has
 * taken effect by the next frame.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace ss::testing {
namespace {

struct Marker : Behaviour {
  static inline int woken = 0;
  void Awake() override { ++woken; }
};

class Scenes : public WorldTest {
 protected:
  void SetUp() override {
    // The counter is static and survives from test to test, so a leftover count would spoil the
    // expected 4.
    Marker::woken = 0;
    SceneRegistry::Register("Four", 7, [](SceneBuilder& b) {
      for (int i = 0; i < 4; ++i)
        b.Step("part", [i] { CreateObject("part" + std::to_string(i))->AddComponent<Marker>(); });
    });
    SceneRegistry::Register("Empty", 8, [](SceneBuilder&) {});
  }
};

TEST_F(Scenes, AsyncLoadReportsHonestProgressAndReplacesTheScene) {
  GameObject* old = world.CreateObject("old");
  Ref<GameObject> rold(old);
  auto op = world.LoadSceneAsync("Four");
  ASSERT_TRUE(op);
  std::vector<float> progress;
  while (!op->isDone) {
    Frames(1);
    progress.push_back(op->progress);
    EXPECT_EQ(Marker::woken, op->isDone ? 4 : 0) << "nothing of the new scene wakes before it is live";
    EXPECT_EQ(bool(rold), !op->isDone) << "the old scene plays on until the new one is ready";
  }
  // Four steps at one per frame give 1/4, 2/4, 3/4 and 4/4.
  EXPECT_THAT(progress, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(world.activeScene().name, "Four");
  EXPECT_NE(world.Find("part3"), nullptr);
}

TEST_F(Scenes, LoadByIndexIsImmediateAndKeepsOnlyWhatWasKept) {
  GameObject* keep = world.CreateObject("scheduler");
  world.DontDestroyOnLoad(keep);
  Ref<GameObject> rdrop(world.CreateObject("drop"));
  ASSERT_TRUE(world.LoadScene(7));
  Frames(1);
  EXPECT_EQ(Marker::woken, 4);
  EXPECT_FALSE(rdrop);
  // Compares pointers: the kept object must be the same instance.
  EXPECT_EQ(world.Find("scheduler"), keep);
  EXPECT_EQ(world.activeScene().buildIndex, 7);
}

TEST_F(Scenes, UnknownNamesFailAndOneLoadRunsAtATime) {
  EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(world.LoadScene(99));
  auto a = world.LoadSceneAsync("Four");
  auto b = world.LoadSceneAsync("Four");
  EXPECT_EQ(a, b);
  Frames(4);
  EXPECT_TRUE(a->isDone);
  // Four, not eight: the second request joined the running load.
  EXPECT_EQ(Marker::woken, 4);
}

}  // namespace
}  // namespace ss::testing
