// The procedural look: pairs with their parts and poses, skins, the city,
// the environments, and the Showroom going through every model.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/look/city.h"
#include "content/look/environments.h"
#include "content/look/pair_model.h"
#include "content/look/showroom.h"
#include "content/look/skins.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace {

using namespace ss;

// Builds the procedural models, skins, city and environments directly in an empty world and
// measures the result, with no level launched. Pairs are checked for their structure first, then
// moved between car and robot by their rig while Top compares heights. The skin, city and
// environment tests pin down what callers depend on: stable references, repeatable seeds and
// tolerance of unknown numbers. The last test loads the Showroom scene and clicks through it, so
// every listed model gets built and drawn for a while.
class Look : public ss::testing::WorldTest {
 protected:
  // Render settings are static, so a sky applied by one test would otherwise still be there in the
  // next.
  void TearDown() override { RenderSettings::Reset(); }
  // The highest point in world space, so it follows the pose and can be compared before and after
  // a change.
  static float Top(const SkinnedMeshRenderer* r) { return r->worldBounds().max.y; }
};

TEST_F(Look, EveryPairHasItsNamedPartsAndRenderersThatStayWithinThem) {
  for (int pair = 0; pair < 3; ++pair) {
    look::PairModel m = look::BuildPair(pair, 0, look::PoseRig::kCar);
    for (const char* name : look::kPairPartNames) EXPECT_NE(m.root->transform().Find(name), nullptr) << pair << " " << name;
    for (SkinnedMeshRenderer* r : {m.shell, m.frame, m.head, m.wings, m.jets, m.gun}) {
      ASSERT_TRUE(r->mesh);
      EXPECT_GT(r->mesh->triangleCount(), 10u);
      EXPECT_LT(r->mesh->triangleCount(), 4000u) << "low-poly";
      // Each vertex names the part that moves it by index, so a value past the list would read
      // outside it.
      for (const Vertex& v : r->mesh->vertices) ASSERT_LT(v.part, r->parts.size());
      for (size_t s = 0; s < r->mesh->subMeshes.size(); ++s) {
        // An empty slot draws nothing and may go without a material.
        if (r->mesh->subMeshes[s].indexCount) {
          EXPECT_LT(s, r->materials.size()) << "a material for every used slot";
        }
      }
    }
  }
}

TEST_F(Look, TheRigUnfoldsTheCarIntoATallerRobotAndBack) {
  for (int pair = 0; pair < 3; ++pair) {
    look::PairModel m = look::BuildPair(pair, 0, look::PoseRig::kCar);
    // Taken before the rig moves, as the reference for the return to the car at the end.
    float carTop = Top(m.shell), carFrame = Top(m.frame);
    EXPECT_LT(carFrame, carTop) << "the robot's frame folds away inside the car";
    m.rig->PlayTo(look::PoseRig::kRobot);
    // Halfway through, the change must still be running; the second half plus 0.1 seconds takes it
    // safely past the end.
    RealSeconds(m.rig->duration * 0.5);
    EXPECT_TRUE(m.rig->playing());
    RealSeconds(m.rig->duration * 0.5 + 0.1);
    EXPECT_FALSE(m.rig->playing());
    EXPECT_GT(Top(m.head), 3.0f) << "a robot stands taller than a man";
    Transform* head = m.root->transform().Find("Head");
    EXPECT_NEAR(head->localScale().x, 1.0f, 1e-4f);
    m.rig->PlayTo(look::PoseRig::kCar);
    RealSeconds(m.rig->duration + 0.1);
    EXPECT_NEAR(Top(m.shell), carTop, 1e-3f);
    // The head is put away by shrinking it, from full scale as a robot to under a tenth as a car.
    EXPECT_LT(head->localScale().x, 0.1f);
    // Cleared away so that each pair is measured alone; the frame lets the destruction take
    // effect.
    world.Destroy(m.root);
    Frames(1);
  }
}

TEST_F(Look, SkinsAreMaterialSetsForEachRenderer) {
  EXPECT_EQ(look::SkinCount(0), 3);
  EXPECT_EQ(look::SkinCount(1), 3);
  EXPECT_EQ(look::SkinCount(2), 1);
  std::set<const Material*> paints;
  // Only the first two pairs have three skins, which makes the 2 x 3 = 6 different paints expected
  // below.
  for (int pair = 0; pair < 2; ++pair)
    for (int s = 0; s < 3; ++s) {
      const look::SkinSet& k = look::Skin(pair, s);
      EXPECT_GE(k.robot.size(), 3u) << "the robot's head takes the third";
      EXPECT_EQ(k.car[0], k.robot[0]) << "car and robot wear the same paint";
      paints.insert(k.car[0].get());
      // Compares addresses, not contents: callers may keep the reference, and a set rebuilt on
      // each call would fail here.
      EXPECT_EQ(&look::Skin(pair, s), &k) << "the same set every call";
    }
  EXPECT_EQ(paints.size(), 6u);
  look::PairModel m = look::BuildPair(1, 2, look::PoseRig::kRobot);
  EXPECT_EQ(m.shell->materials, look::Skin(1, 2).car);
  EXPECT_EQ(m.frame->materials, look::Skin(1, 2).robot);
  ASSERT_EQ(m.head->materials.size(), 1u);
  // The head has a single material slot, filled with the robot's third material, so every robot
  // set needs at least three.
  EXPECT_EQ(m.head->materials[0], look::Skin(1, 2).robot[2]);
  // Neither the pair nor the skin exists, and the call falls back instead of failing.
  EXPECT_EQ(&look::Skin(7, 9), &look::Skin(0, 0)) << "out of range: the first skin";
}

TEST_F(Look, TheCityIsTheSameForASeedAndBatchedPerMaterial) {
  look::CityOptions o;
  o.clearRadius = 40;
  look::City a = look::BuildCity(o);
  look::City b = look::BuildCity(o);
  ASSERT_EQ(a.buildings.size(), b.buildings.size());
  for (size_t i = 0; i < a.buildingBoxes.size(); ++i) {
    EXPECT_EQ(a.buildingBoxes[i].min, b.buildingBoxes[i].min);
    EXPECT_EQ(a.buildingBoxes[i].max, b.buildingBoxes[i].max);
  }
  o.seed = 8;
  look::City c = look::BuildCity(o);
  // The counts are compared first, and the loop runs only when they match, so the index stays
  // valid for both cities.
  bool differs = c.buildings.size() != a.buildings.size();
  for (size_t i = 0; !differs && i < a.buildingBoxes.size(); ++i) differs = c.buildingBoxes[i].max != a.buildingBoxes[i].max;
  EXPECT_TRUE(differs) << "another seed, another city";

  EXPECT_GT(a.buildings.size(), 40u);
  for (size_t i = 0; i < a.buildings.size(); ++i) {
    EXPECT_EQ(a.buildings[i]->tag, "Buildings");
    glm::vec3 c0 = a.buildingBoxes[i].center();
    // Measured on the ground plane from the origin to the building's centre, which must lie more
    // than 40 units out.
    EXPECT_GT(glm::length(glm::vec2(c0.x, c0.z)), o.clearRadius);
    // The building objects stay in the world but do not draw themselves, or each would appear
    // twice.
    EXPECT_FALSE(a.buildings[i]->GetComponent<MeshRenderer>()->enabled()) << "drawn by the merged batches";
  }
  EXPECT_GT(a.objects, 150);
  // At least four objects to a batch on average: 160 objects would allow 39 batches but not 40.
  EXPECT_LT(a.batches * 4, a.objects);
  EXPECT_FALSE(a.trafficLoops.empty());
}

TEST_F(Look, EnvironmentsFollowTheStoredMapNumbers) {
  const auto& envs = look::Environments();
  ASSERT_EQ(envs.size(), 6u);
  // The weather effect turns rain on for map 1 and snow for map 5.
  for (size_t i = 0; i < envs.size(); ++i) {
    EXPECT_EQ(envs[i].rain, i == 1) << envs[i].name;
    EXPECT_EQ(envs[i].snow, i == 5) << envs[i].name;
    EXPECT_EQ(envs[i].sky->shading, Shading::Sky);
  }
  look::ApplyEnvironment(2, nullptr);
  EXPECT_EQ(RenderSettings::skybox, envs[2].sky);
  // Valid numbers run from 0 to 5, so these two miss on either side.
  look::ApplyEnvironment(6, nullptr);
  look::ApplyEnvironment(-1, nullptr);
  EXPECT_EQ(RenderSettings::skybox, envs[2].sky) << "an unknown map leaves the sky as it was";
}

TEST_F(Look, TheShowroomGoesThroughEveryModel) {
  // The scene has to be registered before it can be loaded by name.
  RegisterShowroom();
  ASSERT_TRUE(world.LoadScene("Showroom"));
  Frames(2);
  GameObject* next = world.Find("Next");
  GameObject* title = world.Find("Title");
  ASSERT_TRUE(next && title);
  std::set<std::string> seen;
  // The title is noted before each click, so the first model counts too. Forty rounds leave ample
  // room for the thirteen names below, and coming round again does no harm in a set.
  for (int i = 0; i < 40; ++i) {
    seen.insert(title->GetComponent<Text>()->text);
    ASSERT_TRUE(next->GetComponent<Button>()->Click());
    // Gives each model half a second at 60 frames a second to animate before the next one replaces
    // it.
    Frames(30);
  }
  for (const char* expected : {"Limousine", "Sports car", "Truck", "Foot soldiers", "Gun post", "Tank", "Raptor", "Helicopter",
                               "Enemy vehicle", "Civilians", "Traffic", "Checkpoint", "Effects"})
    EXPECT_TRUE(seen.count(expected)) << expected;
}

}  // namespace
