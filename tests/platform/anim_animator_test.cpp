/*
 * Drives an Animator through controllers and clips built in code, then checks the resulting pose,
 * state name, clip events and root motion. Tests add states, transitions and parameters to a
 * controller first, hand it to the animator, and then step the world in frames of 1/60 s. Poses
 * are read back from a child object whose name matches the clip's track, and events are counted by
 * a behaviour on the animator's own object. Since time moves only through these steps, every
 * expected angle or count follows from the number of frames.
 */
#include <gmock/gmock.h>

#include "platform/anim/animation_events.h"
#include "platform/anim/animator.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// The middle angle from glm::eulerAngles comes from an arcsine and stays within -90 to 90 degrees,
// so the test clips keep their yaw between 0 and 90.
float YawDegrees(const Transform& t) { return glm::degrees(glm::eulerAngles(t.localRotation()).y); }

// Builds a clip with two yaw keys on the track "Wings", one at 0 and one at the clip's end.
// Swinging 0 to 90 over one second gives 1.5 degrees per frame, the figure the pose checks rely
// on.
std::shared_ptr<AnimationClip> Swing(std::string name, float fromDeg, float toDeg, float seconds = 1) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), seconds);
  clip->Track("Wings").EulerDegrees(0, {0, fromDeg, 0}).EulerDegrees(seconds, {0, toDeg, 0});
  return clip;
}

// Counts the clip events it receives.
class Receiver : public Behaviour, public AnimationEventReceiver {
 public:
  // Shows both ways to register: a member function and a lambda. The names must equal those given
  // to AddEvent, because events are matched by string.
  Receiver() {
    RegisterAnimationEvent("KickCollider", &Receiver::KickCollider);
    RegisterAnimationEvent("StopKick", [this] {
      ++stops;
      if (onStop) onStop();
    });
  }
  void KickCollider() { ++kicks; }
  int kicks = 0;
  int stops = 0;
  // May stay empty; the "StopKick" handler tests it before calling, since invoking an empty
  // std::function throws.
  std::function<void()> onStop;
};

class AnimatorTest : public WorldTest {
 protected:
  // Members initialise in declaration order, so the car must come before the wings and the
  // animator that are built on it.
  GameObject* car = world.CreateObject("car");
  Transform* wings = &world.CreateObject("Wings", &car->transform())->transform();
  Animator* animator = car->AddComponent<Animator>();
  std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>();

  void Use() { animator->SetController(ctrl); }
};

TEST_F(AnimatorTest, StatesPlayByNameFromTheirStart) {
  // A state may have no clip. The first state added is the one the animator starts in, which is
  // why "Idle" is current before any Play.
  ctrl->AddState("Idle", nullptr);
  ctrl->AddState("wings", Swing("wings", 0, 90));
  ctrl->AddState("wingsClose", Swing("wingsClose", 90, 0));
  Use();
  EXPECT_EQ(animator->currentStateName(), "Idle");

  ASSERT_TRUE(animator->Play("wings"));
  // 30 frames are 0.5 s, half of the swing, hence 45 degrees.
  Frames(30);
  EXPECT_NEAR(YawDegrees(*wings), 45, 1);
  ASSERT_TRUE(animator->Play("wingsClose"));  // from its own start, not from where "wings" was
  Frames(1);
  EXPECT_NEAR(YawDegrees(*wings), 90 - 1.5, 0.2);
  // 81 frames in all are 1.35 s, well past the end of the one-second clip.
  Frames(80);
  EXPECT_NEAR(YawDegrees(*wings), 0, 1e-3) << "a clip that does not loop holds its last pose";
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);

  // Play takes effect at once: name and normalized time are checked before another frame runs.
  animator->Play("wings");
  EXPECT_EQ(animator->currentStateName(), "wings");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  Frames(1);
  EXPECT_NEAR(YawDegrees(*wings), 1.5, 0.2) << "playing again restarts";

  EXPECT_FALSE(animator->Play("WingsAnimation")) << "an unknown state changes nothing";
  EXPECT_EQ(animator->currentStateName(), "wings");
}

TEST_F(AnimatorTest, DisablingFreezesThePose) {
  ctrl->AddState("wings", Swing("wings", 0, 90));
  Use();
  Frames(30);
  animator->SetEnabled(false);
  float yaw = YawDegrees(*wings);
  Frames(30);
  EXPECT_FLOAT_EQ(YawDegrees(*wings), yaw);
  // Time stands still along with the pose. The clip therefore has its second half left after
  // re-enabling, and 30 more frames bring it to exactly 90.
  EXPECT_NEAR(animator->normalizedTime(), 0.5, 0.01);
  animator->SetEnabled(true);
  Frames(30);
  EXPECT_NEAR(YawDegrees(*wings), 90, 1e-3);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPlayAndPerLoop) {
  struct Case {
    const char* what;
    bool loop;
    float startAt;  // normalized
    double seconds;
    int kicks;
  };
  // The event sits at 0.5 s of a one-second clip. In 3.2 s of looping it comes due at 0.5, 1.5 and
  // 2.5, so three times; the next would be at 3.5. Starting at 0.6 is already past it, and 0.45 s
  // stops just short.
  const Case cases[] = {
      {"one play runs past the event", false, 0, 2.0, 1},
      {"a held last frame does not repeat it", false, 0, 5.0, 1},
      {"each loop fires it once", true, 0, 3.2, 3},
      {"a play started after it skips it", false, 0.6f, 2.0, 0},
      {"not yet reached", false, 0, 0.45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate world for each case starts the count of kicks and the clip time from zero.
    World w;
    GameObject* robot = w.CreateObject("robot");
    auto* rx = robot->AddComponent<Receiver>();
    auto* anim = robot->AddComponent<Animator>();
    auto kick = std::make_shared<AnimationClip>("kick", 1.0f, c.loop);
    kick->AddEvent(0.5f, "KickCollider");
    auto controller = std::make_shared<AnimatorController>();
    // "Idle" is added first so that the kick does not begin by itself and Play alone decides where
    // it starts.
    controller->AddState("Idle", nullptr);
    controller->AddState("FlyingKick", kick);
    anim->SetController(controller);
    anim->Play("FlyingKick", c.startAt);
    // The small margin keeps rounding in the summed frame times from adding an extra step at the
    // end.
    for (double t = 0; t < c.seconds - 1e-9; t += kFrame) w.Step(kFrame);
    EXPECT_EQ(rx->kicks, c.kicks);
  }
}

TEST_F(AnimatorTest, ReplayingFiresTheEventAgain) {
  auto* rx = car->AddComponent<Receiver>();
  auto kick = std::make_shared<AnimationClip>("kick", 1.0f);
  kick->AddEvent(0.5f, "KickCollider");
  kick->AddEvent(0.5f, "Unregistered");  // no receiver: traced, nothing else
  ctrl->AddState("FlyingKick", kick);
  Use();
  // 40 frames reach 0.67 s and pass the event once. After the restart, 20 frames reach only 0.33
  // s, and the next 20 pass 0.5 s again.
  Frames(40);
  animator->Play("FlyingKick");
  Frames(20);
  EXPECT_EQ(rx->kicks, 1) << "restarted before reaching the event a second time";
  Frames(20);
  EXPECT_EQ(rx->kicks, 2);
}

TEST_F(AnimatorTest, ReceiverThatSwitchesStateStopsTheOldClipsEvents) {
  auto* rx = car->AddComponent<Receiver>();
  auto kick = std::make_shared<AnimationClip>("kick", 1.0f);
  kick->AddEvent(0.2f, "StopKick");
  kick->AddEvent(0.2f, "KickCollider");  // same instant, after the switch: never due
  ctrl->AddState("Idle", nullptr);
  ctrl->AddState("FlyingKick", kick);
  Use();
  // This calls Play from inside the animator's own event dispatch, so the dispatch has to notice
  // that the state changed before it goes on to the next event.
  rx->onStop = [this] { animator->Play("Idle"); };
  animator->Play("FlyingKick");
  Frames(60);
  EXPECT_EQ(rx->stops, 1);
  EXPECT_EQ(rx->kicks, 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  ctrl->AddParameter("Dead", AnimatorParameterType::Trigger);
  ctrl->AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
  ctrl->AddState("Dead", std::make_shared<AnimationClip>("dead", 0.5f));
  // This transition can fire from whichever state is current, so a trigger left set would send the
  // animator back to "Dead" after each return to "Idle".
  ctrl->AddAnyStateTransition("Dead").When("Dead");
  ctrl->AddTransition("Dead", "Idle").ExitTime(1);  // back to idle when the clip ends
  Use();
  Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Dead");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Dead");
  EXPECT_FALSE(animator->GetBool("Dead")) << "consumed";
  // 40 frames are 0.67 s, enough for the 0.5 s clip to end and the exit-time transition to run.
  Frames(40);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "dead once, not again";

  animator->SetTrigger("Dead");
  animator->ResetTrigger("Dead");
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, TransitionsFollowBoolAndNumberConditions) {
  ctrl->AddParameter("Shoot", AnimatorParameterType::Bool);
  ctrl->AddParameter("Speed", AnimatorParameterType::Float);
  // All three states share one looping clip, so only the parameters can cause a change of state.
  auto loop = std::make_shared<AnimationClip>("loop", 1.0f, true);
  ctrl->AddState("Idle", loop);
  ctrl->AddState("Shoot", loop);
  ctrl->AddState("Walk", loop);
  ctrl->AddTransition("Idle", "Shoot").When("Shoot");
  ctrl->AddTransition("Shoot", "Idle").When("Shoot", ConditionMode::IsFalse);
  ctrl->AddTransition("Idle", "Walk").When("Speed", ConditionMode::Greater, 0.1f);
  Use();
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("Shoot", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Shoot");
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Shoot") << "a bool stays set, unlike a trigger";
  animator->SetBool("Shoot", false);
  // 0.05 is below the 0.1 threshold, so once the bool is cleared the animator must settle in
  // "Idle" and not go on to "Walk".
  animator->SetFloat("Speed", 0.05f);
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetFloat("Speed", 0.5f);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClip) {
  ctrl->AddState("Robot2Car", std::make_shared<AnimationClip>("r2c", 1.0f));
  ctrl->AddState("Car", nullptr);
  ctrl->AddTransition("Robot2Car", "Car").ExitTime(1);
  Use();
  // 55 frames are 0.92 s, before the clip's end; ten more make 1.08 s, after it.
  Frames(55);
  EXPECT_EQ(animator->currentStateName(), "Robot2Car");
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Car");
}

// Moves its object itself when the animation system reports root motion.
class Walker : public Behaviour {
 public:
  void OnAnimatorMove() override {
    ++moves;
    // Two units per second along the heading, which makes 2.0 units over 60 frames.
    transform().Translate(transform().forward() * (2.0f * Time::deltaTime()));
  }
  int moves = 0;
};

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrIsLeftToItsBehaviours) {
  auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
  // The empty track name addresses the animator's own object, so its position keys act as root
  // motion.
  walk->Track("").Position(0, {0, 0, 0}).Position(1, {0, 0, 1});  // one unit forward per loop
  ctrl->AddState("Walk", walk);
  car->transform().SetLocalEulerAngles({0, 90, 0});  // facing +x
  Use();
  // 2.5 s at one unit per loop gives 2.5 units. Each wrap from the last key to the first must
  // carry on the motion, not pull the object back to its start.
  Frames(150);
  EXPECT_NEAR(car->transform().position().x, 2.5, 0.02) << "carried along its heading, across loops";
  EXPECT_NEAR(car->transform().position().z, 0, 1e-3);

  GameObject* raptor = world.CreateObject("raptor");
  auto* walker = raptor->AddComponent<Walker>();
  auto* anim = raptor->AddComponent<Animator>();
  // With this off the clip's own motion is not applied, yet OnAnimatorMove is still called every
  // frame. If both moved the raptor it would end at 3.0 and not at 2.0.
  anim->applyRootMotion = false;
  anim->SetController(ctrl);
  Frames(60);
  EXPECT_EQ(walker->moves, 60);
  EXPECT_NEAR(raptor->transform().position().z, 2.0, 1e-3) << "only the behaviour's own walk";
}

}  // namespace
}  // namespace ss::testing
