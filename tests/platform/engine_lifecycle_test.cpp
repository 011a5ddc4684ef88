/*
 * Checks when objects and behaviours wake, start, update and die as the world is stepped. Most
 * tests attach a Probe that writes each hook into the fixture's log, act on the object between
 * frames, and compare the log or the counters. Two kinds of timing recur: waking, enabling and
 * disabling happen inside the call that causes them, while Start and destruction wait for a frame.
 * Other tests cover references, transforms, templates and lookups on the same world.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

using Lifecycle = WorldTest;

TEST_F(Lifecycle, HooksRunInOrderOverAWholeLife) {
  GameObject* go = world.CreateObject("a");
  auto* p = go->AddComponent<Probe>(&log, "a");
  // Adds the per-frame hooks to the log; without it only the one-time and enable hooks appear.
  p->logFrames = true;
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  // The object still gets a full Update and LateUpdate in the coming frame before OnDisable and
  // OnDestroy. Start is not repeated after reactivation, so it appears once in the list.
  world.Destroy(go);
  EXPECT_TRUE(go->Alive()) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable",
                               "a:OnEnable", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(Lifecycle, InactiveParentHoldsBackWakeUntilActivated) {
  GameObject* parent = world.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Probe>(&log, "child");
  Frames(2);
  EXPECT_TRUE(log.empty());
  // The child's own flag is on; only the parent's keeps it inactive in the hierarchy.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Both hooks are in the log before any frame runs, so activation wakes the child directly, while
  // Start comes with the next frame.
  EXPECT_THAT(log, ElementsAre("child:Awake", "child:OnEnable"));
  Frames(1);
  EXPECT_EQ(log.back(), "child:Start");
}

TEST_F(Lifecycle, DisabledBehaviourWakesButGetsNoFrames) {
  GameObject* go = world.CreateObject("a");
  auto* p = go->AddComponent<Probe>(&log, "a");
  p->SetEnabled(false);  // enabled flag set after wake, before start
  Frames(3);
  EXPECT_EQ(p->updates, 0);
  // Start is absent although three frames went by: it is held back until the behaviour is enabled.
  EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
  GameObject* go = world.CreateObject("a");
  auto* p = go->AddComponent<Probe>(&log, "a");
  Frames(60);  // one second of frames: 50 steps of 0.02 s
  EXPECT_EQ(p->fixedSteps, 50);
  world.time().timeScale = 0;
  Frames(60);
  EXPECT_EQ(p->fixedSteps, 50);
  // At half speed 60 frames make 0.5 s of scaled time, 25 more steps of 0.02 s, so 50 becomes 75.
  world.time().timeScale = 0.5;
  Frames(60);
  EXPECT_EQ(p->fixedSteps, 75);
}

TEST_F(Lifecycle, RefsReadEmptyOnceTheTargetIsDestroyed) {
  GameObject* go = world.CreateObject("a");
  GameObject* child = world.CreateObject("b", &go->transform());
  auto* p = child->AddComponent<Probe>(&log, "b");
  Ref<GameObject> rgo(go);
  Ref<Probe> rp(p);
  Ref<Transform> rt(&child->transform());
  // Only the parent is destroyed, yet all three references must clear, including the two into its
  // child. Until the frame ends they stay valid.
  world.Destroy(go);
  EXPECT_TRUE(rgo && rp && rt);
  Frames(1);
  EXPECT_FALSE(rgo);
  EXPECT_FALSE(rp) << "children die with their parent";
  EXPECT_FALSE(rt);
  EXPECT_EQ(rp.get(), nullptr);
}

TEST_F(Lifecycle, DestroyAfterADelayInScaledTime) {
  GameObject* go = world.CreateObject("a");
  Ref<GameObject> r(go);
  world.Destroy(go, 1.5);
  // 1.5 s are 90 frames. The checks sit at 89 and 91, so rounding at frame 90 itself does not
  // matter.
  Frames(89);
  EXPECT_TRUE(r);
  Frames(2);
  EXPECT_FALSE(r);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  GameObject* go = world.CreateObject("a");
  auto* p = go->AddComponent<Probe>(&log, "a");
  Ref<Probe> rp(p);
  world.Destroy(p);
  Frames(1);
  EXPECT_FALSE(rp);
  EXPECT_TRUE(go->Alive());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, DetachKeepsWorldPlacement) {
  GameObject* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateObject("child", &parent->transform());
  // The parent's scale doubles the offset of 1 and its 90 degree turn points it along +x, so the
  // child stands at 10 + 2 = 12.
  child->transform().SetLocalPosition({0, 0, 1});
  glm::vec3 before = child->transform().position();
  EXPECT_NEAR(before.x, 12, 1e-4);
  // Detaching has to rewrite the child's local values from its world ones, which is why its scale
  // reads 2 and its position does not change.
  child->transform().SetParent(nullptr);
  glm::vec3 after = child->transform().position();
  EXPECT_NEAR(glm::distance(before, after), 0, 1e-4);
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
  // Moving the old parent no longer moves the child.
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::distance(child->transform().position(), after), 0, 1e-4);
}

class Builder : public Behaviour {
 public:
  // -1 tells a behaviour that never woke from one that woke with no children.
  int childrenSeenAtWake = -1;
  void Awake() override { childrenSeenAtWake = transform().childCount(); }
};

TEST_F(Lifecycle, TemplateHierarchyWakesOnlyWhenComplete) {
  // The root gets its Builder before the children exist. If Awake ran as usual inside AddComponent
  // it would count 0, so Instantiate must hold back waking until the function has returned.
  Template t{"enemy", [this] {
               GameObject* root = world.CreateObject("enemy");
               root->AddComponent<Builder>();
               world.CreateObject("gun", &root->transform());
               world.CreateObject("head", &root->transform());
               return root;
             }};
  // glm::quat takes w first, so this is the identity rotation.
  GameObject* e = world.Instantiate(t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(e->GetComponent<Builder>()->childrenSeenAtWake, 2);
  EXPECT_EQ(e->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(e->transform().GetChild(1)->gameObject().activeInHierarchy());
}

TEST_F(Lifecycle, FindsByTagNamePathAndType) {
  GameObject* a = world.CreateObject("Canvas");
  GameObject* b = world.CreateObject("Pause", &a->transform());
  GameObject* c = world.CreateObject("Resume", &b->transform());
  c->tag = "Button";
  c->AddComponent<Probe>(&log, "c");
  // Same name and tag as the active object but switched off, so the lookups below must pass over
  // it.
  GameObject* hidden = world.CreateObject("Resume");
  hidden->tag = "Button";
  hidden->SetActive(false);
  EXPECT_EQ(world.Find("Resume"), c);
  EXPECT_EQ(world.Find("Canvas/Pause/Resume"), c);
  EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(world.FindGameObjectsWithTag("Button").size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
  // This takes the tagged child out as well, though its own flag is still on, and leaves no active
  // button.
  b->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Button"), nullptr);
}

struct SpawnInUpdate : Behaviour {
  std::vector<std::string>* log = nullptr;
  int n = 0;
  void Update() override {
    // The counter limits this to one spawn. The log pointer must be set before the first Update,
    // as the new Probe writes to it while it is being added.
    if (n++ == 0) CreateObject("late")->AddComponent<Probe>(log, "late")->logFrames = true;
  }
};

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  world.CreateObject("s")->AddComponent<SpawnInUpdate>()->log = &log;
  Frames(1);
  // The new object wakes inside the running Update but gets no Start, Update or LateUpdate in that
  // same frame.
  EXPECT_THAT(log, ElementsAre("late:Awake", "late:OnEnable"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"));
}

}  // namespace
}  // namespace ss::testing
