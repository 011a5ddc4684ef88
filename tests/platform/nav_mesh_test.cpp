// Navigation meshes built from a scene's static geometry, and path queries.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/scene.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/rigidbody.h"
#include "support/grid_city.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Unlike the agent tests, nothing is built up front: each test first shapes the geometry and then
// builds, because what goes into the mesh is the thing being checked.
class NavMeshTest : public WorldTest {
 protected:
  NavMeshSystem* nav = world.AddSystem(std::make_unique<NavMeshSystem>(world));
  GridCity city;
};

TEST_F(NavMeshTest, StreetsAreWalkableAndBuildingsAreNot) {
  city.Build(world);
  nav->BuildFromScene();
  ASSERT_TRUE(nav->navMesh().built()) << nav->lastError();
  const NavMesh& mesh = nav->navMesh();
  glm::vec3 on;
  EXPECT_TRUE(mesh.SamplePosition(city.Crossing(1, 1), 0.5f, &on));
  EXPECT_NEAR(on.y, 0.0f, 0.25f);
  // The ground inside a block, 2 m in from its walls, is no floor.
  glm::vec3 c = city.BlockCenter(1, 1);
  glm::vec3 inside(c.x - city.block / 2 + 2, 0, c.z - city.block / 2 + 2);
  // The point is 2 m from the walls and the search reaches only 0.5 m, so the street outside
  // cannot be found by mistake.
  EXPECT_FALSE(mesh.SamplePosition(inside, 0.5f, &on));

  std::vector<glm::vec3> corners;
  ASSERT_TRUE(mesh.CalculatePath(city.Crossing(0, 0), city.Crossing(2, 2), &corners));
  ASSERT_GE(corners.size(), 2u);
  // The path starts and ends on the mesh, which may lie slightly off the points asked for, hence
  // 0.3 m of slack.
  EXPECT_LT(glm::distance(corners.front(), city.Crossing(0, 0)), 0.3f);
  EXPECT_LT(glm::distance(corners.back(), city.Crossing(2, 2)), 0.3f);
  for (size_t i = 1; i < corners.size(); ++i) {  // no leg cuts through a block
    // Samples each leg in steps of a twentieth, as checking the corners alone would miss a leg
    // that crosses a block.
    for (float t = 0; t <= 1; t += 0.05f)
      EXPECT_FALSE(city.InsideBlock(glm::mix(corners[i - 1], corners[i], t), 0.2f));
  }
}

TEST_F(NavMeshTest, SolidsKeepTheGroundInsideBuildingsOffTheMesh) {
  // Walls and roofs alone leave the ground under a building looking like a
  // tall, empty hall; the solids are what rule it out.
  glm::vec3 c = city.BlockCenter(0, 0);
  glm::vec3 inside(c.x - city.block / 2 + 2, 0, c.z - city.block / 2 + 2);
  NavMeshSource hollow = city.Source();
  hollow.solids.clear();
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(hollow));
  // The control case: without the solids this same point is found on the mesh, so its absence
  // after the next build is due to them.
  EXPECT_TRUE(mesh.SamplePosition(inside, 0.5f, nullptr));
  ASSERT_TRUE(mesh.Build(city.Source()));
  EXPECT_FALSE(mesh.SamplePosition(inside, 0.5f, nullptr));
}

TEST_F(NavMeshTest, BodiesAndTriggersAreNotScenery) {
  // Has to be set before the city is built; with one block, crossings (0,0) and (1,1) are its
  // opposite corners.
  city.blocks = 1;
  city.Build(world);
  GameObject* crate = world.CreateObject("crate");
  crate->transform().SetPosition(city.Crossing(0, 0) + glm::vec3(0, 0.5f, 0));
  // 1 m high and centred at 0.5, so it stands on the street with its top at y 1. Taken as scenery,
  // it would leave no floor near y 0 here.
  crate->AddComponent<BoxCollider>(glm::vec3(3, 1, 3));
  crate->AddComponent<Rigidbody>();
  GameObject* zone = world.CreateObject("zone");
  zone->transform().SetPosition(city.Crossing(1, 1) + glm::vec3(0, 0.5f, 0));
  zone->AddComponent<BoxCollider>(glm::vec3(3, 1, 3))->SetTrigger(true);
  nav->BuildFromScene();
  glm::vec3 on;
  ASSERT_TRUE(nav->navMesh().SamplePosition(city.Crossing(0, 0), 0.3f, &on));
  EXPECT_NEAR(on.y, 0.0f, 0.25f);  // the street, not the crate's top
  ASSERT_TRUE(nav->navMesh().SamplePosition(city.Crossing(1, 1), 0.3f, &on));
  EXPECT_NEAR(on.y, 0.0f, 0.25f);
}

TEST_F(NavMeshTest, BadGeometryKeepsTheOldMeshAndSaysWhy) {
  nav->Build(city.Source());
  ASSERT_TRUE(nav->navMesh().built());
  int polys = nav->navMesh().polygonCount();
  std::string error;
  NavMeshSource broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices, so the build has to refuse the source.
  broken.indices = {0, 1, 7};
  EXPECT_FALSE(nav->Build(broken, {}, &error));
  EXPECT_FALSE(error.empty());
  // The failed build left the earlier mesh in place, with the same number of polygons.
  EXPECT_EQ(nav->navMesh().polygonCount(), polys);
  // A source with no geometry at all is an error too, and lastError repeats the text handed to the
  // caller.
  EXPECT_FALSE(nav->Build(NavMeshSource{}, {}, &error));
  EXPECT_EQ(nav->lastError(), error);
}

// Sends its agent off before its first frame.
class Walker : public Behaviour {
 public:
  glm::vec3 target{0};
  bool planned = false;
  // SetDestination returns false when there is no mesh to plan on, so planned records whether the
  // mesh was there at Start. The agent sits on a child, hence the search below this object.
  void Start() override { planned = gameObject().GetComponentInChildren<NavMeshAgent>()->SetDestination(target); }
};

TEST_F(NavMeshTest, SceneAsksForItsMeshWhileLoadingAndGetsItBeforeTheFirstFrame) {
  // The steps capture the fixture, so this scene can be loaded only while the test is running.
  SceneRegistry::Register("NavTestCity", 9001, [this](SceneBuilder& b) {
    b.Step("city", [this] { city.Build(world); });
    b.Step("walker", [this] {
      GameObject* w = world.CreateObject("walker");
      w->transform().SetPosition(city.Crossing(0, 0));
      w->AddComponent<Walker>()->target = city.Crossing(1, 0);
      world.CreateObject("legs", &w->transform())->AddComponent<NavMeshAgent>();
    });
    // Comes last because it reads the geometry that the city step put into the world. The agent is
    // therefore created before its mesh exists.
    b.Step("navigation", [this] { nav->BuildFromScene(); });
  });
  ASSERT_NE(world.LoadSceneAsync("NavTestCity"), nullptr);
  // Three steps at one per frame, with frames to spare for Start to run.
  Frames(10);
  GameObject* w = world.Find("walker");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(nav->navMesh().built());
  EXPECT_TRUE(w->GetComponent<Walker>()->planned);
}

}  // namespace
}  // namespace ss::testing
