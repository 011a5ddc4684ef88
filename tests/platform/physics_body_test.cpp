// Rigid bodies: forces by mode, gravity, constraints, materials, the step
// and the two-way placement sync.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/constant_force.h"
#include "platform/physics/physic_material.h"
#include "support/physics_fixture.h"

namespace ss::testing {
namespace {

constexpr float kTol = 1e-3f;

// Takes gravity and drag away, so that a velocity changes only through what the test applies and
// can be worked out by hand.
Rigidbody* Floating(GameObject* o) {
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(0);
  return rb;
}

TEST_F(PhysicsTest, ImpulseAlongForwardChangesVelocityByImpulseOverMass) {
  GameObject* missile = DynamicBox("missile", {0, 10, 0}, 2);
  missile->transform().SetEulerAngles({0, 90, 0});  // forward is +x now
  Rigidbody* rb = Floating(missile);
  rb->AddForce(missile->transform().forward() * 80.0f, ForceMode::Impulse);
  // 80 / 2 = 40 m/s, and it can be read at once, before any step has run.
  EXPECT_NEAR(rb->velocity().x, 40.0f, kTol);
  EXPECT_NEAR(rb->speed(), 40.0f, kTol);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 40.0f, kTol);  // no force afterwards
  // One step of 0.02 s at 40 m/s is 0.8 m.
  EXPECT_NEAR(missile->transform().position().x, 0.8f, kTol);
}

// The expected change in speed for a push of 10 on each mass. Force and Acceleration act over the
// step: 10 x 0.02 = 0.2, and Force is also divided by the mass, 0.2 / 4 = 0.05. Impulse and
// VelocityChange act whole: 10 / 4 = 2.5 for the impulse on the heavy body, and 10 whatever the
// mass for the other.
struct ModeCase {
  ForceMode mode;
  float expectedDvForMass1;
  float expectedDvForMass4;
};

TEST_F(PhysicsTest, ForceModesScaleWithMassOrNot) {
  // A push of 10 along x for one 0.02 s step, on bodies of mass 1 and 4.
  const ModeCase cases[] = {
      {ForceMode::Force, 0.2f, 0.05f},
      {ForceMode::Acceleration, 0.2f, 0.2f},
      {ForceMode::Impulse, 10.0f, 2.5f},
      {ForceMode::VelocityChange, 10.0f, 10.0f},
  };
  for (const ModeCase& c : cases) {
    Rigidbody* light = Floating(DynamicBox("light", {0, 10, 0}, 1));
    Rigidbody* heavy = Floating(DynamicBox("heavy", {10, 10, 0}, 4));
    light->AddForce({10, 0, 0}, c.mode);
    heavy->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(light->velocity().x, c.expectedDvForMass1, kTol) << static_cast<int>(c.mode);
    EXPECT_NEAR(heavy->velocity().x, c.expectedDvForMass4, kTol) << static_cast<int>(c.mode);
    // Removed at once so that the next round can put its boxes in the same places without touching
    // these.
    world.DestroyImmediate(&light->gameObject());
    world.DestroyImmediate(&heavy->gameObject());
  }
}

TEST_F(PhysicsTest, AngularAccelerationIsIndependentOfMass) {
  Rigidbody* light = Floating(DynamicBox("light", {0, 10, 0}, 1));
  Rigidbody* heavy = Floating(DynamicBox("heavy", {10, 10, 0}, 50));
  light->AddTorque({0, 5, 0}, ForceMode::Acceleration);
  heavy->AddTorque({0, 5, 0}, ForceMode::Acceleration);
  Steps(1);
  // 5 x 0.02 = 0.1 rad/s for both, although one body is 50 times as heavy.
  EXPECT_NEAR(light->angularVelocity().y, 0.1f, kTol);
  EXPECT_NEAR(heavy->angularVelocity().y, 0.1f, kTol);
}

TEST_F(PhysicsTest, ConstantForceAcceleratesEveryStep) {
  GameObject* o = DynamicBox("rocket", {0, 10, 0}, 2);
  Rigidbody* rb = Floating(o);
  o->AddComponent<ConstantForce>()->force = {0, 0, 4};  // 2 m/s² on mass 2
  // 50 steps are one second, which at 2 m/s² gives 2 m/s.
  Steps(50);
  EXPECT_NEAR(rb->velocity().z, 2.0f, kTol);
}

TEST_F(PhysicsTest, GravityChangesActAtOnceOnEveryBody) {
  GameObject* sleeper = DynamicBox("sleeper", {0, 0.5f, 0});
  Floor();
  // Four seconds for the box to settle on the floor and fall asleep; the check on waking below
  // means nothing unless it does.
  Steps(200);
  ASSERT_TRUE(sleeper->GetComponent<Rigidbody>()->IsSleeping());
  Rigidbody* falling = DynamicBox("falling", {20, 100, 0})->GetComponent<Rigidbody>();
  Steps(1);
  float v0 = falling->velocity().y;

  Physics::SetGravity({0, -100, 0});
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -100, 0));
  Steps(1);
  // Only the change over this one step counts: -100 x 0.02 = -2. Subtracting v0 removes the speed
  // gained before.
  EXPECT_NEAR(falling->velocity().y - v0, -2.0f, kTol);
  // A sleeping body is not simulated, so the new gravity has to wake it as well.
  EXPECT_FALSE(sleeper->GetComponent<Rigidbody>()->IsSleeping());

  Physics::SetGravity({0, -9.8f, 0});
  float v1 = falling->velocity().y;
  Steps(1);
  EXPECT_NEAR(falling->velocity().y - v1, -0.196f, kTol);

  // Upwards: the woken box on the floor lifts off at once.
  Physics::SetGravity({0, 9.8f, 0});
  Steps(10);
  // Ten steps at 9.8 m/s² lift the box about 0.2 m above its resting height of 0.5.
  EXPECT_GT(sleeper->transform().position().y, 0.6f);
}

TEST_F(PhysicsTest, BodyWithoutGravityFloats) {
  Rigidbody* rb = DynamicBox("balloon", {0, 5, 0})->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Steps(20);
  EXPECT_EQ(rb->velocity(), glm::vec3(0));
  rb->SetUseGravity(true);
  Steps(1);
  // One step under the default gravity: 9.81 x 0.02 = 0.1962. The other gravity test sets 9.8, so
  // this also relies on the default being in force again.
  EXPECT_NEAR(rb->velocity().y, -0.1962f, kTol);
}

TEST_F(PhysicsTest, TransformMovedByCodeMovesItsBody) {
  GameObject* box = DynamicBox("box", {0, 5, 0});
  Rigidbody* rb = Floating(box);
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  box->transform().SetPosition({50, 5, 0});
  Steps(1);
  EXPECT_NEAR(box->transform().position().x, 50.02f, kTol);  // from the new place, velocity kept

  // Scenery moved by code is where ray casts look, once synced.
  GameObject* wall = Box("wall", {0, 0, 10});
  // Lets the wall settle into the simulation at its first place, so that the ray below proves the
  // move was carried over by the sync alone, with no step after it.
  Steps(1);
  wall->transform().SetPosition({0, 0, 20});
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The wall's centre is at 20 and it is 1 m thick, so its near face is at 19.5.
  EXPECT_NEAR(hit.distance, 19.5f, kTol);
}

TEST_F(PhysicsTest, KinematicBodyFollowsCodeAndPushesOthers) {
  Floor();
  GameObject* pusher = Box("pusher", {-3, 0.5f, 0});
  pusher->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* crate = DynamicBox("crate", {0, 0.5f, 0});
  Steps(20);
  for (int i = 0; i < 50; ++i) {
    // 50 moves of 0.05 m add up to 2.5, from -3 to -0.5. That puts the pusher's front face at x 0,
    // so the crate, half a metre deep from its centre, has to be near 0.5 or beyond.
    pusher->transform().Translate({0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, -0.5f, kTol);  // the solver never moves it
  EXPECT_GT(crate->transform().position().x, 0.4f);
}

TEST_F(PhysicsTest, NoStepWhileTimeScaleIsZero) {
  GameObject* box = DynamicBox("box", {0, 10, 0});
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  Steps(10);
  glm::vec3 at = box->transform().position();
  glm::vec3 v = rb->velocity();
  Time::SetTimeScale(0);
  // Frames go on but no physics step runs, so place and speed must stay exactly equal, not just
  // close.
  Frames(120);
  EXPECT_EQ(box->transform().position(), at);
  EXPECT_EQ(rb->velocity(), v);
  Time::SetTimeScale(1);
  Steps(1);
  EXPECT_LT(box->transform().position().y, at.y);
}

TEST_F(PhysicsTest, FreezingOnlyPositionZLeavesOtherAxesFree) {
  GameObject* box = DynamicBox("box", {0, 10, 0});
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  rb->SetAngularDrag(0);
  // Set only to be replaced: a new value takes the place of the old one and is not added to it.
  // The spin about y at the end shows that the rotation is free again.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotationY);
  rb->SetVelocity({3, 0, 3});
  rb->SetConstraints(RigidbodyConstraints::FreezePositionZ);  // exactly this one now
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ);
  // The body already moves at 3 along z and now gets a push on top; the freeze has to cancel both.
  rb->AddForce({0, 0, 100}, ForceMode::Impulse);
  rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(box->transform().position().z, 0.0f, kTol);
  // 3 m/s for ten steps of 0.02 s is 0.6 m, untouched by the frozen z axis.
  EXPECT_NEAR(box->transform().position().x, 0.6f, kTol);
  EXPECT_LT(box->transform().position().y, 10.0f);
  EXPECT_NEAR(rb->angularVelocity().y, 1.0f, kTol);

  rb->SetConstraints(RigidbodyConstraints::None);
  rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(box->transform().position().z, 0.0f);
}

class MaterialTest : public PhysicsTest {
 protected:
  // Drops the box from 3 m and returns the highest it gets after touching down.
  float PeakAfterFirstLanding(GameObject* box) {
    // Placing the box and clearing its speed gives each drop the same start, so one box can be
    // used again with another material.
    box->transform().SetPosition({0, 3, 0});
    box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    bool landed = false;
    float peak = 0;
    // Three seconds; the 2.5 m fall takes about 0.7 s of them, which leaves time for the rebound.
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      float y = box->transform().position().y;
      // Stays true after the first touch, so the height of the drop itself is not taken for a
      // bounce. At rest the centre is at 0.5.
      landed = landed || y < 0.6f;
      if (landed) peak = std::max(peak, y);
    }
    return peak;
  }
};

TEST_F(MaterialTest, BouncyMaterialCanBeRemovedAndGivenBack) {
  Floor();
  auto bouncy = std::make_shared<PhysicMaterial>();
  bouncy->bounciness = 1;
  GameObject* box = DynamicBox("box", {0, 3, 0});
  auto* collider = box->GetComponent<BoxCollider>();
  // Bounciness 1 on a plain floor mixes to 0.5: a 2.5 m fall comes back
  // about 0.6 m.
  collider->SetMaterial(bouncy);
  // Half the speed comes back, so a quarter of the height: 2.5 x 0.25 is about 0.6 m above the
  // resting 0.5, a peak near 1.1. Without the material the box hardly leaves 0.5.
  EXPECT_GT(PeakAfterFirstLanding(box), 0.9f);

  collider->SetMaterial(nullptr);
  EXPECT_EQ(collider->material(), nullptr);
  EXPECT_LT(PeakAfterFirstLanding(box), 0.6f);

  collider->SetMaterial(bouncy);
  EXPECT_GT(PeakAfterFirstLanding(box), 0.9f);
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesAndComesBackAtRest) {
  GameObject* car = DynamicBox("car", {0, 5, 0});
  Rigidbody* rb = Floating(car);
  rb->SetVelocity({5, 0, 0});
  Steps(5);
  car->SetActive(false);
  // Five steps at 5 m/s brought the car to x 0.5, right in the path of this ray; it misses because
  // an inactive body is out of the simulation.
  EXPECT_FALSE(Physics::Raycast({0.5f, 5, -5}, {0, 0, 1}));
  Steps(5);
  car->SetActive(true);
  // The earlier 5 m/s is not restored, but the car is found again where it left.
  EXPECT_EQ(rb->velocity(), glm::vec3(0));
  EXPECT_TRUE(Physics::Raycast({0.5f, 5, -5}, {0, 0, 1}));
}

TEST_F(PhysicsTest, ColliderAddedBeforeOrAfterItsBodyJoinsIt) {
  // Colliders first, body later, or the other way round: same body.
  GameObject* a = world.CreateObject("a");
  // Here the collider exists before there is a body to join, so adding the body has to pick it up;
  // the other object tests the reverse order.
  a->AddComponent<BoxCollider>();
  auto* rbA = a->AddComponent<Rigidbody>();
  GameObject* b = world.CreateObject("b");
  b->transform().SetPosition({5, 0, 0});
  auto* rbB = b->AddComponent<Rigidbody>();
  GameObject* child = world.CreateObject("child", &b->transform());
  // The box sits on a child without a body of its own and joins the one on its parent.
  auto* childBox = child->AddComponent<BoxCollider>();
  EXPECT_EQ(a->GetComponent<BoxCollider>()->attachedRigidbody(), rbA);
  EXPECT_EQ(childBox->attachedRigidbody(), rbB);

  rbB->SetEnabled(false);  // its collider becomes scenery
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
  // The first object falls under gravity while the child, now without a working body, must stay
  // exactly where it is.
  Steps(10);
  EXPECT_EQ(child->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_LT(a->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace ss::testing
