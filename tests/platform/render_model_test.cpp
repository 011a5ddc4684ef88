// The renderer's model, without GL: materials and their keywords and
// offsets, own material copies, bounds, culling, camera maths, merging, and
// particles.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batch.h"
#include "support/world_fixture.h"

namespace ss {
namespace {

class RenderModel : public testing::WorldTest {
 protected:
  // The parent is set before SetPosition, so the position is in world space even for a child. The
  // unit cube mesh is built on the first call and shared by all boxes, which therefore differ only
  // in place and material.
  MeshRenderer* Box(const std::string& name, glm::vec3 at, std::shared_ptr<Material> m, Transform* parent = nullptr) {
    static auto mesh = [] {
      MeshBuilder b;
      b.Box({0, 0, 0}, {1, 1, 1});
      return b.Build("box");
    }();
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {std::move(m)};
    return r;
  }
};

TEST_F(RenderModel, EmissionFollowsItsKeywordAndOffsetsGoByProperty) {
  Material m("siren", {1, 0, 0, 1});
  EXPECT_FALSE(m.emissive());
  m.EnableKeyword("_EMISSION");
  // Enabling twice must store the keyword once, so that a single disable is enough to turn it off.
  m.EnableKeyword("_EMISSION");
  EXPECT_TRUE(m.emissive());
  EXPECT_EQ(m.keywords().size(), 1u);
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(m.emissive());

  // The "_MainTex" offset lands in the mainTextureOffset field, while other properties keep their
  // own. A property that was never set reads as zero.
  m.SetTextureOffset("_MainTex", {0, -5});
  m.SetTextureOffset("_DetailTex", {2, 2});
  EXPECT_EQ(m.mainTextureOffset, glm::vec2(0, -5));
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(2, 2));
  EXPECT_EQ(m.GetTextureOffset("_Unknown"), glm::vec2(0, 0));
}

TEST_F(RenderModel, AnOwnMaterialChangesOneRendererOnly) {
  auto shared = std::make_shared<Material>("track", glm::vec4(1));
  MeshRenderer* a = Box("a", {0, 0, 0}, shared);
  MeshRenderer* b = Box("b", {2, 0, 0}, shared);
  // The first call gives this renderer a copy of its own and later calls return that same copy, so
  // the shared material and the other renderer stay as they were.
  std::shared_ptr<Material> own = a->OwnMaterial();
  own->SetTextureOffset("_MainTex", {0, 3});
  EXPECT_EQ(a->OwnMaterial(), own) << "made once";
  EXPECT_EQ(b->material(), shared);
  EXPECT_EQ(shared->mainTextureOffset, glm::vec2(0, 0));
  // The renderer has one material, so index 5 is out of range and yields null.
  EXPECT_EQ(a->OwnMaterial(5), nullptr);
}

TEST_F(RenderModel, CamerasMapTheWorldToTheScreenAndCullWhatIsBehind) {
  GameObject* cam = world.CreateObject("Camera");
  auto* c = cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});
  // The camera looks along +z from z = -10. The viewport z is the depth in world units, here 10,
  // and not a value scaled to 0..1.
  glm::vec3 centre = c->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(c->WorldToViewportPoint({1, 0, 0}).x, 0.5f) << "+x is to the right";
  EXPECT_GT(c->WorldToViewportPoint({0, 1, 0}).y, 0.5f);
  Ray r = c->ViewportPointToRay({0.5f, 0.5f});
  EXPECT_NEAR(r.direction.z, 1, 1e-4f);

  // The view matrix is applied first, then the projection; swapping the factors would give wrong
  // planes.
  Frustum f(c->projectionMatrix() * c->viewMatrix());
  MeshRenderer* ahead = Box("ahead", {0, 0, 0}, std::make_shared<Material>());
  // This box is 10 units behind the camera, and the next is 2010 units ahead, beyond the far
  // plane.
  MeshRenderer* behind = Box("behind", {0, 0, -20}, std::make_shared<Material>());
  MeshRenderer* far = Box("far", {0, 0, 2000}, std::make_shared<Material>());
  EXPECT_TRUE(f.Intersects(ahead->worldBounds()));
  EXPECT_FALSE(f.Intersects(behind->worldBounds()));
  EXPECT_FALSE(f.Intersects(far->worldBounds()));
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(RenderModel, MergingKeepsEveryTriangleInOneMeshPerMaterial) {
  auto red = std::make_shared<Material>("red", glm::vec4(1, 0, 0, 1));
  auto grey = std::make_shared<Material>("grey", glm::vec4(0.5f));
  GameObject* root = world.CreateObject("Block");
  root->transform().SetPosition({100, 0, 0});
  // Ten boxes stand 3 apart from x = 100 to 127, alternating between the two materials, five each.
  // That is why two batches are expected.
  for (int i = 0; i < 10; ++i) Box("b", {100.0f + static_cast<float>(i) * 3, 0, 0}, i % 2 ? red : grey, &root->transform());
  GameObject* moving = world.CreateObject("Rig", &root->transform());
  // The box "x" only lends its mesh. It has no parent, so it lies outside root and is not among
  // the ten sources.
  moving->AddComponent<SkinnedMeshRenderer>()->mesh = Box("x", {0, 0, 0}, red)->mesh;

  StaticBatchResult r = CombineStatic(*root);
  EXPECT_EQ(r.sourceRenderers, 10);
  EXPECT_EQ(r.batches, 2);
  size_t triangles = 0;
  Bounds all;
  for (MeshRenderer* m : root->GetComponentsInChildren<MeshRenderer>()) {
    // Disabled renderers are left out so that sources replaced by the merge are not counted beside
    // the merged meshes; the skinned one was never part of it.
    if (!m->enabled() || dynamic_cast<SkinnedMeshRenderer*>(m)) continue;
    triangles += m->mesh->triangleCount();
    all.Add(m->worldBounds());
  }
  EXPECT_EQ(triangles, 10u * 12u);
  // Half a unit beyond the outer box centres: 100 - 0.5 and 127 + 0.5.
  EXPECT_NEAR(all.min.x, 99.5f, 1e-4f);
  EXPECT_NEAR(all.max.x, 127.5f, 1e-4f);
  EXPECT_TRUE(moving->GetComponent<SkinnedMeshRenderer>()->enabled()) << "parts that move stay apart";
}

TEST_F(RenderModel, ParticlesEmitAtTheirRateLiveTheirLifeAndStop) {
  auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 30;
  ps->startLifetime = 1;
  // Without variation each particle lives exactly one second, which makes the count below
  // predictable.
  ps->lifetimeVariation = 0;
  ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0}}};
  Frames(1);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  RealSeconds(2);
  // 30 a second living one second: about 30 alive at any time.
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 30.0, 2.0);
  for (const auto& p : ps->particles()) EXPECT_LT(p.age, 1.0f);
  ps->Stop();
  // Slightly longer than one lifetime, so even a particle born just before Stop has aged out.
  RealSeconds(1.05);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isEmitting());

  // A burst on Play of a one-shot, and nothing after.
  ps->rateOverTime = 0;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->bursts = {{0, 12}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 12u);
  // This outlasts both the 0.5 s duration and the 1 s lifetime left from above; after that the
  // system must report itself as finished.
  RealSeconds(1.1);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
  // Halfway between opaque white at 0 and transparent black at 1, interpolation gives 0.5 in each
  // channel.
  EXPECT_EQ(ps->colorOverLifetime.Evaluate(0.5f), glm::vec4(0.5f));
}

}  // namespace
}  // namespace ss
