#include <gmock/gmock.h>

#include "platform/kits/tween/tween.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

class TweenTest : public WorldTest {
 protected:
  GameObject* box = world.CreateObject("box");
  float X() const { return box->transform().position().x; }
  // Steps to just past a point of the scaled clock.
  void Until(double t) {
    while (world.time().time + 1e-9 < t) world.Step(kFrame);
  }
};

TEST_F(TweenTest, ArrivesAtDelayPlusDurationLinearly) {
  box->transform().SetPosition({2, 1, 0});
  Tween::Move(box, {12, 1, 0}, 1.0f, 0.5f);
  Until(0.5);
  EXPECT_FLOAT_EQ(X(), 2) << "waits out its delay";
  Until(0.75);
  EXPECT_NEAR(X(), 4.5, 1e-3) << "a quarter of the way";
  Until(1.0);
  EXPECT_NEAR(X(), 7, 1e-3) << "halfway at the midpoint";
  Until(1.5);
  EXPECT_FLOAT_EQ(X(), 12);
  EXPECT_FLOAT_EQ(box->transform().position().y, 1);
  EXPECT_FALSE(Tween::IsMoving(box));
  Frames(10);
  EXPECT_FLOAT_EQ(X(), 12) << "stays where it arrived";
}

TEST_F(TweenTest, FollowsTheScaledClock) {
  world.time().timeScale = 0.5;
  Tween::Move(box, {10, 0, 0}, 1.0f);
  Frames(60);  // one real second is half a game second
  EXPECT_NEAR(X(), 5, 1e-3);
  world.time().timeScale = 0;
  Frames(30);
  EXPECT_NEAR(X(), 5, 1e-3) << "a paused game holds its tweens";
}

TEST_F(TweenTest, ThereAndBackAfterAPause) {
  // The slide of a panel: out over 1 s, back 0.2 s after arriving.
  box->transform().SetPosition({0, 0, 0});
  Tween::Move(box, {10, 0, 0}, 1.0f);
  Until(1.0);
  EXPECT_FLOAT_EQ(X(), 10);
  Tween::Move(box, {0, 0, 0}, 1.0f, 0.2f);
  Until(1.2);
  EXPECT_FLOAT_EQ(X(), 10);
  Until(1.7);
  EXPECT_NEAR(X(), 5, 1e-3);
  Until(2.2);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(TweenTest, NewerMoveReplacesARunningOne) {
  Tween::Move(box, {10, 0, 0}, 2.0f);
  Until(1.0);
  Tween::Move(box, {0, 0, 4}, 1.0f);  // from where the first one has got to
  Until(1.5);
  EXPECT_NEAR(X(), 2.5, 1e-3) << "the first move no longer pulls it on";
  EXPECT_NEAR(box->transform().position().z, 2, 1e-3);
  Until(2.5);
  EXPECT_EQ(box->transform().position(), glm::vec3(0, 0, 4));
}

TEST_F(TweenTest, EndsWithItsObject) {
  Tween::Move(box, {10, 0, 0}, 1.0f);
  Until(0.5);
  box->SetActive(false);
  box->SetActive(true);
  Until(1.5);
  EXPECT_NEAR(X(), 5, 1e-3) << "deactivation dropped the move";
  Tween::Move(box, {10, 0, 0}, 1.0f);
  Frames(5);
  world.Destroy(box);
  Frames(60);  // nothing left to move, nothing to crash on
  Tween::Move(nullptr, {1, 1, 1}, 1.0f);
  EXPECT_FALSE(Tween::IsMoving(nullptr));
}

}  // namespace
}  // namespace ss::testing
