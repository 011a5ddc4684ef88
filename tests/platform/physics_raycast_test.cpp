// Ray casts: layer masks, triggers, distance limits, compound children.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "support/physics_fixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class RaycastTest : public PhysicsTest {
 protected:
  // One thin wall per layer along +z, at z = 2, 4, 6, ... in the given order.
  void Walls(std::initializer_list<int> layers) {
    // Wall number i, counted from 0, is centred at z = 2 + 2i and is 0.2 thick, so the near faces
    // lie at 1.9, 3.9, 5.9 and so on. The distances expected below come from this. A layer given
    // twice makes two objects with the same name.
    float z = 2;
    for (int layer : layers) {
      GameObject* w = Box("layer" + std::to_string(layer), {0, 0, z}, {4, 4, 0.2f});
      w->layer = layer;
      z += 2;
    }
  }
  // Names are kept in the order RaycastAll returns them, so the ElementsAre checks also test that
  // order: nearest hit first.
  std::vector<std::string> AllHits(uint32_t mask, bool triggers = false) {
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, mask, triggers))
      names.push_back(h.collider->gameObject().name);
    return names;
  }
};

TEST_F(RaycastTest, MaskSelectsLayersByBit) {
  Walls({1, 9, 0, 31, 10});
  // 513 is 512 + 1, bits 9 and 0. The nearest wall, on layer 1, is skipped, and layer 9 at z = 4
  // comes before layer 0 at z = 6: distance decides the order, not the layer number.
  EXPECT_THAT(AllHits(513), ElementsAre("layer9", "layer0"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 513, &hit));
  EXPECT_EQ(hit.collider->gameObject().layer, 9);
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 3.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  // Layer 31 uses the top bit of the 32-bit mask.
  EXPECT_THAT(AllHits(LayerBit(31)), ElementsAre("layer31"));
  EXPECT_THAT(AllHits(kAllLayers), ElementsAre("layer1", "layer9", "layer0", "layer31", "layer10"));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(5)));
}

TEST_F(RaycastTest, MaxDistanceAndDirectionLength) {
  Walls({0});
  // The near face is at 1.9, so a limit of 1.8 falls short and 2.0 reaches it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.8f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 50}, hit));  // the direction need not be unit length
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
  // A zero direction counts as a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RaycastTest, TriggersAreIgnoredUnlessAsked) {
  Walls({0, 0});
  // Both walls are called "layer0"; the distances below hold only if Find returns the first one
  // made, at z = 2.
  world.Find("layer0")->GetComponent<BoxCollider>()->SetTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, true));
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
}

TEST_F(RaycastTest, DisabledColliderIsOutOfTheWorldUntilEnabled) {
  Walls({0, 0});
  auto* first = world.Find("layer0")->GetComponent<BoxCollider>();
  first->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
  first->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
}

TEST_F(RaycastTest, CompoundChildrenAnswerWithTheirOwnLayer) {
  GameObject* tank = world.CreateObject("tank");
  tank->transform().SetPosition({0, 0, 5});
  auto* rb = tank->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Size 2 and centre offset -1 put this box at z = 3 to 5 in the world, hence the distance of
  // 3.0.
  tank->AddComponent<BoxCollider>(glm::vec3(2), glm::vec3(0, 0, -1));
  GameObject* turret = world.CreateObject("turret", &tank->transform());
  turret->transform().SetLocalPosition({0, 0, 2});
  turret->layer = 9;
  turret->AddComponent<SphereCollider>(0.5f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "tank");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  // The mask lets the ray pass through the tank's box to the sphere centred at z = 5 + 2 = 7, met
  // at 7 - 0.5 = 6.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerBit(9)));
  EXPECT_EQ(hit.collider->gameObject().name, "turret");
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  // The collider is the child's, but the rigidbody and transform reported are those of the body
  // that owns it.
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), &tank->transform());
}

TEST_F(RaycastTest, MeshColliderIsHitOncePerRayInAllHits) {
  // A closed cube of triangles: the ray crosses two of its faces.
  auto mesh = std::make_shared<CollisionMesh>();
  // The bits of i pick the signs of x, y and z: i = 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) mesh->vertices.push_back({i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1});
  mesh->indices = {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  GameObject* block = world.CreateObject("block");
  block->transform().SetPosition({0, 0, 10});
  block->transform().SetLocalScale(glm::vec3(2));
  block->AddComponent<MeshCollider>(mesh);
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  // Scaled by 2, the cube spans z = 8 to 12. The ray also runs through the diagonal shared by two
  // triangles of each face it crosses, yet only the nearest point may be reported.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace ss::testing
