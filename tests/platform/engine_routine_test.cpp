/*
 * Checks coroutines and delayed calls on behaviours: when they resume, which clock they follow and
 * what ends them. The Stamps behaviour supplies small routines that record a time after each wait,
 * and the tests start them, step the world and count the records. Routines end when their object
 * is deactivated or destroyed, while delayed calls last through deactivation and end only with
 * destruction.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace ss::testing {
namespace {

struct Stamps : Behaviour {
  std::vector<double> at;  // real time of each step of a routine
  int calls = 0;
  void Hit() { ++calls; }
  // Uses unscaled time, which goes on advancing while the time scale is zero.
  void Mark() { at.push_back(World::Current().time().unscaledTime); }

  Routine RealTicks(int n, double every) {
    for (int i = 0; i < n; ++i) {
      co_await RealSeconds(every);
      Mark();
    }
  }
  Routine ScaledThenMark(double s) {
    co_await Seconds(s);
    Mark();
  }
  Routine Nested() {
    Mark();
    co_await RealTicks(2, 0.1);
    Mark();
  }
  // The flag belongs to the caller and is read through the pointer, so it must outlive the wait.
  Routine WaitFor(bool* flag) {
    co_await Until([flag] { return *flag; });
    Mark();
  }
};

class Routines : public WorldTest {
 protected:
  GameObject* go = world.CreateObject("r");
  Stamps* s = go->AddComponent<Stamps>();
};

TEST_F(Routines, RealTimeWaitsRunWhileTheTimeScaleIsZero) {
  world.time().timeScale = 0;
  s->StartCoroutine(s->RealTicks(25, 0.04));
  // In a test this steps the world, whereas inside Stamps the same name is awaited. The 25 ticks
  // need 1.0 s, and the extra frame lets the last one land.
  RealSeconds(1.0 + 1.0 / 60);
  ASSERT_EQ(s->at.size(), 25u);
  // Drift-free: the k-th tick lands on the first frame at or after 0.04 k.
  for (size_t k = 0; k < s->at.size(); ++k) {
    // The first tick, due at 0.04, lands on frame 3 at 0.05. The second is due at 0.08 and lands
    // at 0.083. Counted from 0.05 it would land at 0.1, past the limit of 0.097.
    EXPECT_GE(s->at[k] + 1e-9, 0.04 * double(k + 1));
    EXPECT_LT(s->at[k], 0.04 * double(k + 1) + 1.0 / 60);
  }
}

TEST_F(Routines, ScaledWaitsFreezeWithTheTimeScale) {
  s->StartCoroutine(s->ScaledThenMark(0.5));
  // The scale drops after the wait has begun, so a wait already under way must freeze too.
  world.time().timeScale = 0;
  RealSeconds(2);
  EXPECT_TRUE(s->at.empty());
  world.time().timeScale = 1;
  RealSeconds(0.51);
  EXPECT_EQ(s->at.size(), 1u);
}

TEST_F(Routines, NestedRoutineRunsInlineAndResumesItsCaller) {
  s->StartCoroutine(s->Nested());
  EXPECT_EQ(s->at.size(), 1u) << "a routine runs at once up to its first wait";
  RealSeconds(0.25);
  // One mark at the start, two from the inner ticks at 0.1 and 0.2 s, and one when the caller
  // resumes after the second tick.
  EXPECT_EQ(s->at.size(), 4u);
}

TEST_F(Routines, EndWhenTheObjectIsDeactivatedOrDestroyed) {
  s->StartCoroutine(s->RealTicks(100, 0.1));
  RealSeconds(0.35);
  // The count is kept and not assumed, so the check depends only on nothing being added after
  // deactivation.
  size_t seen = s->at.size();
  go->SetActive(false);
  go->SetActive(true);  // reactivating does not bring it back
  RealSeconds(1);
  EXPECT_EQ(s->at.size(), seen);

  s->StartCoroutine(s->RealTicks(100, 0.1));
  // From the next frame on the behaviour is gone, so the test must not read it again.
  world.Destroy(go);
  RealSeconds(1);  // nothing resumes on a destroyed behaviour (ASan/valgrind would shout)
  SUCCEED();
}

TEST_F(Routines, DisablingTheBehaviourAloneDoesNotEndThem) {
  s->StartCoroutine(s->RealTicks(3, 0.1));
  s->SetEnabled(false);
  RealSeconds(0.35);
  EXPECT_EQ(s->at.size(), 3u);
}

TEST_F(Routines, ConditionAndStop) {
  bool flag = false;
  s->StartCoroutine(s->WaitFor(&flag));
  Frames(5);
  EXPECT_TRUE(s->at.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(s->at.size(), 1u);

  RoutineId id = s->StartCoroutine(s->RealTicks(10, 0.1));
  s->StopCoroutine(id);
  // Long enough for all ten ticks, so an unchanged count shows that the stop took effect before
  // the first.
  RealSeconds(1.1);
  EXPECT_EQ(s->at.size(), 1u);
}

TEST_F(Routines, AConditionsCaptureIsReleasedOnceWhenTheWaitingRoutineDies) {
  // The value is 7 and the condition waits for 0, so the routine can end only by being destroyed.
  auto held = std::make_shared<int>(7);
  struct Waiter : Behaviour {
    Routine WaitOn(std::shared_ptr<int> p) {
      auto done = [p] { return *p == 0; };  // named: it holds more than plain values
      co_await Until(done);
    }
  };
  GameObject* other = world.CreateObject("waiter");
  auto* w = other->AddComponent<Waiter>();
  w->StartCoroutine(w->WaitOn(held));
  Frames(2);
  EXPECT_GT(held.use_count(), 1);
  world.Destroy(other);  // the routine dies while it waits
  Frames(1);
  // Back to the test's own reference: the parameter and the captured copies were each released
  // with the routine, and none of them twice.
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Routines, DelayedCallsAllRunAndSurviveDeactivation) {
  // Two identical calls are both kept, not merged, so the count is 2 after the first second.
  s->Invoke(&Stamps::Hit, 1.0f);
  s->Invoke(&Stamps::Hit, 1.0f);
  s->Invoke(&Stamps::Hit, 2.0f);
  go->SetActive(false);
  RealSeconds(1.01);
  EXPECT_EQ(s->calls, 2);
  RealSeconds(1.0);
  EXPECT_EQ(s->calls, 3);
}

TEST_F(Routines, DelayedCallsFollowScaledTimeAndDieWithTheirBehaviour) {
  s->Invoke(&Stamps::Hit, 0.5f);
  world.time().timeScale = 0;
  RealSeconds(1);
  EXPECT_EQ(s->calls, 0);
  // Destroyed with the call still pending. Scaled time then runs a full second past its 0.5 s
  // delay, so a call that was kept would come due.
  world.Destroy(go);
  world.time().timeScale = 1;
  RealSeconds(1);  // the call must not run on freed memory
  SUCCEED();
}

}  // namespace
}  // namespace ss::testing
