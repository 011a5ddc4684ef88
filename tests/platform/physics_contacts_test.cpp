// Collision and trigger reports: how many, to whom, in which order, and what
// callbacks may do to the scene while they run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/sphere_collider.h"
#include "support/physics_fixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

size_t Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<size_t>(std::count(log.begin(), log.end(), line));
}

TEST_F(PhysicsTest, BoxDroppedOnFloorReportsOneCollisionEnterToBoth) {
  Floor()->AddComponent<ContactLog>(&log);
  GameObject* box = DynamicBox("box", {0, 3, 0});
  auto* boxLog = box->AddComponent<ContactLog>(&log);
  Steps(250);  // falls, lands, settles and sleeps

  EXPECT_THAT(log, ElementsAre("floor:CollisionEnter:box", "box:CollisionEnter:floor"));
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  const Collision& hit = boxLog->last;
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f);  // from the floor up into the box
  EXPECT_FALSE(hit.rigidbody);                 // the floor is scenery
  EXPECT_GT(hit.relativeVelocity.y, 6.0f);     // fell about 2.5 m: met at about 7 m/s
}

TEST_F(PhysicsTest, BodyPassingThroughTriggerEntersAndExitsOnce) {
  GameObject* gate = Box("gate", {0, 0, 5}, {4, 4, 1});
  gate->GetComponent<BoxCollider>()->SetTrigger(true);
  gate->AddComponent<ContactLog>(&log);
  GameObject* ball = world.CreateObject("ball");
  ball->AddComponent<SphereCollider>(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  ball->AddComponent<ContactLog>(&log);
  rb->SetVelocity({0, 0, 10});
  Steps(100);  // 20 m: well through the gate

  EXPECT_THAT(log, ElementsAre("gate:TriggerEnter:ball", "ball:TriggerEnter:gate", "gate:TriggerExit:ball",
                               "ball:TriggerExit:gate"));
  EXPECT_NEAR(ball->transform().position().z, 20.0f, 0.01f);  // a trigger does not slow it
}

TEST_F(PhysicsTest, StaticAndKinematicPairsReportOnlyTriggers) {
  // Scenery never meets scenery; a kinematic body meets triggers only.
  Box("wall", {0, 0, 0})->AddComponent<ContactLog>(&log);
  GameObject* zone = Box("zone", {0, 0, 0}, {3, 3, 3});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log);
  GameObject* lift = Box("lift", {0, 0, 0});
  lift->AddComponent<Rigidbody>()->SetKinematic(true);
  lift->AddComponent<ContactLog>(&log);
  Steps(5);
  EXPECT_THAT(log, ElementsAre("zone:TriggerEnter:lift", "lift:TriggerEnter:zone"));
}

TEST_F(PhysicsTest, CompoundBodyReportsToChildAndBodyObjects) {
  Floor()->AddComponent<ContactLog>(&log);
  GameObject* cart = world.CreateObject("cart");
  cart->transform().SetPosition({0, 2, 0});
  cart->AddComponent<Rigidbody>();
  cart->AddComponent<ContactLog>(&log);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* wheel = world.CreateObject(x < 0 ? "left" : "right", &cart->transform());
    wheel->transform().SetLocalPosition({x, 0, 0});
    wheel->AddComponent<BoxCollider>(glm::vec3(0.5f));
    wheel->AddComponent<ContactLog>(&log);
  }
  Steps(150);

  // Each wheel's contact with the floor is its own pair; the floor sees the
  // cart (the body), the wheels and the cart both hear of it.
  EXPECT_EQ(Count(log, "floor:CollisionEnter:cart"), 2u);
  EXPECT_EQ(Count(log, "left:CollisionEnter:floor"), 1u);
  EXPECT_EQ(Count(log, "right:CollisionEnter:floor"), 1u);
  EXPECT_EQ(Count(log, "cart:CollisionEnter:floor"), 2u);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_NEAR(cart->transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, ReportsComeInColliderCreationOrderEveryRun) {
  auto run = [](std::vector<std::string>& out) {
    World w;
    w.AddSystem(std::make_unique<PhysicsSystem>(w));
    GameObject* floor = w.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(glm::vec3(100, 1, 100));
    floor->AddComponent<ContactLog>(&out);
    // Created right to left, all landing in the same step.
    for (int i = 4; i >= 0; --i) {
      GameObject* b = w.CreateObject("b" + std::to_string(i));
      b->transform().SetPosition({i * 2.0f, 1, 0});
      b->AddComponent<BoxCollider>();
      b->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 60; ++i) w.Step(0.02);
  };
  std::vector<std::string> first, second;
  run(first);
  run(second);
  EXPECT_THAT(first, ElementsAre("floor:CollisionEnter:b4", "floor:CollisionEnter:b3", "floor:CollisionEnter:b2",
                                 "floor:CollisionEnter:b1", "floor:CollisionEnter:b0"));
  EXPECT_EQ(first, second);
}

// Destroys what touches it and drops a new box into the scene, from inside
// the callback.
class Crusher : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (!c.gameObject) return;
    gameObject().world().DestroyImmediate(c.gameObject.get());
    GameObject* spawned = gameObject().world().CreateObject("spawned");
    spawned->transform().SetPosition({0, 3, 0});
    spawned->AddComponent<BoxCollider>();
    spawned->AddComponent<Rigidbody>();
    ++crushed;
  }
  int crushed = 0;
};

TEST_F(PhysicsTest, CallbacksMayDestroyAndCreateObjects) {
  GameObject* floor = Floor();
  auto* crusher = floor->AddComponent<Crusher>();
  floor->AddComponent<ContactLog>(&log);  // after the crusher: its other side is gone
  GameObject* box = DynamicBox("box", {0, 1, 0});
  box->AddComponent<ContactLog>(&log);
  Steps(100);
  // Each landing box is crushed and replaced by a new one falling from 3 m.
  EXPECT_GE(crusher->crushed, 2);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(world.FindObjectsOfType<Rigidbody>().size(), 1u);
}

TEST_F(PhysicsTest, ColliderLeavingEndsItsContactsForTheOtherSide) {
  // Deactivating a body while it touches something tells the other side the
  // contact ended; it is not left believing the body still there.
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log);
  GameObject* robot = DynamicBox("robot", {0, 0, 0});
  robot->GetComponent<Rigidbody>()->SetUseGravity(false);
  Steps(2);
  robot->SetActive(false);
  Steps(2);
  robot->SetActive(true);
  Steps(2);
  EXPECT_THAT(log, ElementsAre("zone:TriggerEnter:robot", "zone:TriggerExit:robot", "zone:TriggerEnter:robot"));
}

// Stops whatever body enters, the way a checkpoint halts the car.
class Halt : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (Rigidbody* rb = other.attachedRigidbody()) {
      rb->SetKinematic(true);
      rb->SetKinematic(false);
    }
  }
};

TEST_F(PhysicsTest, KinematicOnAndOffInsideTriggerStopsBodyWithoutNewReports) {
  GameObject* gate = Box("gate", {0, 0, 3}, {4, 4, 2});
  gate->GetComponent<BoxCollider>()->SetTrigger(true);
  gate->AddComponent<Halt>();
  gate->AddComponent<ContactLog>(&log);
  GameObject* car = DynamicBox("car", {0, 0, 0});
  auto* rb = car->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 10});
  Steps(50);
  EXPECT_THAT(log, ElementsAre("gate:TriggerEnter:car"));
  EXPECT_EQ(rb->velocity(), glm::vec3(0));
  EXPECT_LT(car->transform().position().z, 3.0f);
}

}  // namespace
}  // namespace ss::testing
