// Agents walking a built mesh: arrival, holding and releasing, planning
// only, and finding the agent of an object.
#include <gtest/gtest.h>

#include <memory>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_system.h"
#include "support/grid_city.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Every test starts in a grid of building blocks with its mesh already built, so an agent can plan
// as soon as it is created. Crossings are points on the streets and serve as starts and goals.
class AgentTest : public WorldTest {
 protected:
  NavMeshSystem* nav = world.AddSystem(std::make_unique<NavMeshSystem>(world));
  GridCity city;
  // Once set it stays set, so one check at the end covers a whole walk. Only frames run through
  // WalkToEnd are watched.
  bool cutThroughBlock = false;

  void SetUp() override {
    city.Build(world);
    // Reads the geometry found in the world, so the city has to be built first.
    nav->BuildFromScene();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // mesh.
    ASSERT_TRUE(nav->navMesh().built());
  }

  NavMeshAgent* Agent(const glm::vec3& at) {
    GameObject* o = world.CreateObject("tank");
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 10;
    return a;
  }

  // Frames until the agent stands still at the end of its path (or a timeout).
  int WalkToEnd(NavMeshAgent* a, int maxFrames = 3000) {
    // Returns the number of frames walked, at least 1, or -1 on a timeout, which is why callers
    // assert a result above 0. A frame runs before the first check, so a new destination has had a
    // chance to set the agent moving.
    for (int f = 1; f <= maxFrames; ++f) {
      Frames(1);
      if (city.InsideBlock(a->transform().position(), 0.1f)) cutThroughBlock = true;
      // Both conditions are needed: the distance alone would pass while the agent is still
      // rolling, and the speed alone would pass before it has started.
      if (a->remainingDistance() <= a->stoppingDistance + 0.01f && a->velocity() == glm::vec3(0)) return f;
    }
    return -1;
  }
};

TEST_F(AgentTest, WalksALoopOfThreeWaypointsAndArrivesEachTime) {
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  a->stoppingDistance = 1.5f;
  const glm::vec3 loop[] = {city.Crossing(2, 0), city.Crossing(2, 2), city.Crossing(0, 1)};
  // The second lap starts from the last waypoint of the first, so the leg back to the first
  // waypoint is walked too.
  for (int lap = 0; lap < 2; ++lap) {
    for (const glm::vec3& waypoint : loop) {
      ASSERT_TRUE(a->SetDestination(waypoint));
      EXPECT_EQ(a->destination(), waypoint);
      ASSERT_GT(WalkToEnd(a), 0);
      EXPECT_LE(glm::distance(a->transform().position(), waypoint), a->stoppingDistance + 0.05f);
      // The lower bound matters as much as the upper: with a stopping distance of 1.5 the agent
      // must halt between 1.2 and 1.55 m from the goal, not walk on to it.
      EXPECT_GE(glm::distance(a->transform().position(), waypoint), a->stoppingDistance - 0.3f);
    }
  }
  EXPECT_FALSE(cutThroughBlock);
}

TEST_F(AgentTest, TakesSpeedAndFacesTheWayItWalks) {
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  a->speed = 5;
  a->acceleration = 1000;  // at full speed almost at once
  a->angularSpeed = 720;
  ASSERT_TRUE(a->SetDestination(city.Crossing(3, 0)));
  // 60 frames are one second, so at 5 m/s the agent covers about 5 m. The tolerance of 0.2 leaves
  // room for the start.
  Frames(60);
  EXPECT_NEAR(a->transform().position().x, city.Crossing(0, 0).x + 5, 0.2f);
  EXPECT_NEAR(glm::length(a->velocity()), 5, 1e-3f);
  // The goal lies along +x; 0.99 allows the heading to be off by about 8 degrees.
  EXPECT_GT(a->transform().forward().x, 0.99f);
}

TEST_F(AgentTest, HeldAgentKeepsItsDestinationAndStandsUntilReleased) {
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  glm::vec3 goal = city.Crossing(3, 3);
  ASSERT_TRUE(a->SetDestination(goal));
  Frames(60);
  a->SetStopped(true);
  // Taken after the stop, so any coasting in the frames that follow would break the exact
  // comparison below.
  glm::vec3 at = a->transform().position();
  float left = a->remainingDistance();
  Frames(120);
  EXPECT_EQ(a->transform().position(), at);
  EXPECT_EQ(a->velocity(), glm::vec3(0));
  EXPECT_TRUE(a->isStopped());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->destination(), goal);
  EXPECT_NEAR(a->remainingDistance(), left, 1e-3f);
  EXPECT_GT(glm::length(a->desiredVelocity()), 0.0f);  // still knows where it would go

  a->SetStopped(false);
  ASSERT_GT(WalkToEnd(a), 0);
  // This agent has no stopping distance set by the test, so it must end within 5 cm of the goal
  // itself.
  EXPECT_LT(glm::distance(a->transform().position(), goal), 0.05f);
  EXPECT_FALSE(cutThroughBlock);
}

TEST_F(AgentTest, PlanningOnlyAgentFollowsItsObject) {
  // A traffic car: its agent plans, its own code drives it.
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  a->updatePosition = false;
  a->updateRotation = false;
  ASSERT_TRUE(a->SetDestination(city.Crossing(1, 1)));
  Frames(30);
  EXPECT_EQ(a->transform().position(), city.Crossing(0, 0));
  std::vector<glm::vec3> corners = a->corners();
  // Start, goal and at least one turn between them; a straight line would give only two.
  ASSERT_GE(corners.size(), 3u);  // around a block corner
  glm::vec3 towards = glm::normalize(a->steeringTarget() - city.Crossing(0, 0));
  // The height is dropped from the direction, because the wanted velocity is compared along the
  // ground only.
  EXPECT_GT(glm::dot(glm::normalize(a->desiredVelocity()), glm::vec3(towards.x, 0, towards.z)), 0.99f);
  EXPECT_NEAR(glm::length(a->desiredVelocity()), a->speed, 1e-3f);

  // Driven along its path by hand, the agent keeps up.
  float before = a->remainingDistance();
  for (int i = 0; i < 60; ++i) {
    // Moves the object first and runs the frame after, so the agent sees the new place in that
    // same frame.
    a->transform().Translate(a->desiredVelocity() * static_cast<float>(kFrame));
    Frames(1);
  }
  EXPECT_LT(glm::distance(a->nextPosition(), a->transform().position()), 0.05f);  // on the street, too
  // 60 frames make one second, so about speed x 1 s, 10 m, must be gone from the remaining
  // distance.
  EXPECT_NEAR(a->remainingDistance(), before - a->speed * 1.0f, 0.3f);
}

TEST_F(AgentTest, FirstAgentOnTheObjectOrItsChildren) {
  GameObject* raptor = world.CreateObject("raptor");
  raptor->transform().SetPosition(city.Crossing(1, 0));
  GameObject* body = world.CreateObject("body", &raptor->transform());
  GameObject* legs = world.CreateObject("legs", &body->transform());
  auto* agent = legs->AddComponent<NavMeshAgent>();
  // The tail is a direct child while the legs sit two levels down under the earlier child.
  // Expecting the legs fixes the search order: one child's whole branch comes before the next
  // child.
  world.CreateObject("tail", &raptor->transform())->AddComponent<NavMeshAgent>();
  EXPECT_EQ(raptor->GetComponentInChildren<NavMeshAgent>(), agent);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination(city.Crossing(1, 1)));
}

TEST_F(AgentTest, DisabledAgentNeitherPlansNorMoves) {
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  ASSERT_TRUE(a->SetDestination(city.Crossing(2, 0)));
  Frames(10);
  a->SetEnabled(false);
  glm::vec3 at = a->transform().position();
  Frames(30);
  EXPECT_EQ(a->transform().position(), at);
  // While disabled, a new destination is refused with false and not kept for later, so it is set
  // again after enabling.
  EXPECT_FALSE(a->SetDestination(city.Crossing(0, 2)));
  a->SetEnabled(true);
  ASSERT_TRUE(a->SetDestination(city.Crossing(0, 0)));
  EXPECT_GT(WalkToEnd(a), 0);
}

TEST_F(AgentTest, AgentOffTheMeshOrGoalOffTheMesh) {
  NavMeshAgent* roofer = Agent(city.BlockCenter(0, 0) + glm::vec3(0, city.height / 2 + 50, 0));
  EXPECT_FALSE(roofer->isOnNavMesh());
  // The goal is on a street, so the refusal comes from the start: both ends have to be on the
  // mesh.
  EXPECT_FALSE(roofer->SetDestination(city.Crossing(0, 0)));
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  EXPECT_FALSE(a->SetDestination({-500, 0, -500}));
  EXPECT_FALSE(a->hasPath());
}

TEST_F(AgentTest, TeleportedObjectPlansFromWhereItIsPut) {
  NavMeshAgent* a = Agent(city.Crossing(0, 0));
  ASSERT_TRUE(a->SetDestination(city.Crossing(3, 0)));
  Frames(20);
  a->transform().SetPosition(city.Crossing(3, 3));  // a checkpoint respawn
  // The destination is not set again after the jump. The agent has to pick up the new place and
  // plan from there to the old goal.
  Frames(1);
  ASSERT_GT(WalkToEnd(a), 0);
  EXPECT_LT(glm::distance(a->transform().position(), city.Crossing(3, 0)), 0.05f);
  EXPECT_FALSE(cutThroughBlock);
}

}  // namespace
}  // namespace ss::testing
