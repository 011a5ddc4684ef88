#include "content/look/showroom.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/look/environments.h"
#include "content/look/materials.h"
#include "content/look/pair_model.h"
#include "content/look/textures.h"
#include "content/look/ui_kit.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace ss;

namespace {

// The stats the shop shows for each pair, as bar fills.
const glm::vec4 kPairStats[3] = {{0.62f, 0.85f, 0.55f, 0.5f}, {0.92f, 0.45f, 0.8f, 0.85f}, {0.75f, 1.0f, 0.6f, 0.35f}};

class ShowroomDirector : public Behaviour {
 public:
  struct Exhibit {
    std::string title;
    std::string subtitle;
    int pair = -1;  // a car-and-robot pair, or -1 for a plain model
    int skin = 0;
    Ref<GameObject> object;
  };

  std::vector<Exhibit> exhibits;
  std::array<look::PairModel, 3> pairs;
  std::array<look::PairModel, 3> podiumRobots;
  Ref<Transform> turntable;
  Ref<Transform> camera;
  Ref<Light> sun;
  Ref<Text> title, subtitle, caption;
  Ref<Image> progress;
  std::array<Ref<Image>, 4> stats;
  Ref<GameObject> statsPanel;
  std::array<Ref<Transform>, 2> podiums;

  void Start() override { Show(0); }

  void Update() override {
    float dt = Time::deltaTime();
    clock_ += dt;
    if (Transform* t = turntable.get()) t->Rotate({0, 9 * dt, 0});
    const Exhibit& e = exhibits[current_];
    float length = e.pair >= 0 ? kPairSeconds : kModelSeconds;
    if (e.pair >= 0) RunPair(e);
    if (Image* p = progress.get()) p->fillAmount = std::min(1.0f, clock_ / length);
    MoveCamera(dt);
    if (clock_ >= length) Show((current_ + 1) % exhibits.size());
  }

 private:
  static constexpr float kPairSeconds = 15;
  static constexpr float kModelSeconds = 5;

  void Show(size_t index) {
    if (const Exhibit& old = exhibits[current_]; old.object) old.object->SetActive(false);
    for (auto& p : pairs) p.root->SetActive(false);
    current_ = index;
    clock_ = 0;
    phase_ = 0;
    const Exhibit& e = exhibits[index];
    look::ApplyEnvironment(static_cast<int>(index % look::kEnvironmentCount), sun.get());
    if (e.pair >= 0) {
      look::PairModel& m = pairs[static_cast<size_t>(e.pair)];
      look::DressPair(m, look::Skin(e.pair, e.skin));
      m.root->SetActive(true);
      m.rig->Snap(look::PoseRig::kCar);
      // The other two pairs stand by as robots.
      int k = 0;
      for (int p = 0; p < 3; ++p) {
        podiumRobots[static_cast<size_t>(p)].root->SetActive(p != e.pair);
        if (p != e.pair && k < 2) podiumRobots[static_cast<size_t>(p)].root->transform().SetParent(podiums[static_cast<size_t>(k++)].get(), false);
      }
    } else {
      for (auto& r : podiumRobots) r.root->SetActive(false);
      if (e.object) e.object->SetActive(true);
    }
    if (Text* t = title.get()) t->text = e.title;
    if (Text* t = subtitle.get()) t->text = e.subtitle;
    if (GameObject* s = statsPanel.get()) s->SetActive(e.pair >= 0);
    if (e.pair >= 0)
      for (int i = 0; i < 4; ++i)
        if (Image* bar = stats[static_cast<size_t>(i)].get()) bar->fillAmount = kPairStats[e.pair][i];
    SetCaption(e.pair >= 0 ? "CAR" : "");
  }

  void SetCaption(const std::string& s) {
    if (Text* c = caption.get()) c->text = s;
  }

  // Car, robot, car again, flying car, car: one transformation a beat.
  void RunPair(const Exhibit& e) {
    look::PoseRig& rig = *pairs[static_cast<size_t>(e.pair)].rig;
    const float beats[] = {2.5f, 7.0f, 9.6f, 12.4f};
    if (phase_ < 4 && clock_ >= beats[phase_]) {
      switch (phase_) {
        case 0: rig.PlayTo(look::PoseRig::kRobot); SetCaption("CAR  \u25B8  ROBOT"); break;
        case 1: rig.PlayTo(look::PoseRig::kCar); SetCaption("ROBOT  \u25B8  CAR"); break;
        case 2: rig.PlayTo(look::PoseRig::kFlying); SetCaption("CAR  \u25B8  FLYING CAR"); break;
        case 3: rig.PlayTo(look::PoseRig::kCar); SetCaption("FLYING CAR  \u25B8  CAR"); break;
      }
      ++phase_;
    }
    rig.wheelAngle = rig.pose() == look::PoseRig::kRobot ? 0 : clock_ * 240;
  }

  void MoveCamera(float dt) {
    Transform* cam = camera.get();
    if (!cam) return;
    const Exhibit& e = exhibits[current_];
    bool tall = e.pair >= 0 && pairs[static_cast<size_t>(e.pair)].rig->pose() == look::PoseRig::kRobot;
    float wantHeight = tall ? 2.0f : 1.1f, wantDistance = tall ? 10.5f : 9.0f;
    float k = 1 - std::exp(-dt * 1.5f);
    height_ += (wantHeight - height_) * k;
    distance_ += (wantDistance - distance_) * k;
    float sway = std::sin(Time::time() * 0.15f) * 0.25f;
    glm::vec3 target(0, height_, 0);
    glm::vec3 from = target + glm::vec3(std::sin(-0.5f + sway) * distance_, 1.4f, std::cos(-0.5f + sway) * distance_);
    cam->SetPosition(from);
    cam->LookAt(target);
  }

  size_t current_ = 0;
  float clock_ = 0;
  int phase_ = 0;
  float height_ = 1.1f, distance_ = 9.0f;
};

GameObject* Solid(const std::string& name, const std::shared_ptr<Mesh>& mesh, MaterialList materials, Transform* parent = nullptr) {
  GameObject* o = CreateObject(name, parent);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->materials = std::move(materials);
  return o;
}

void BuildStage(ShowroomDirector& d) {
  // The plaza, the turntable with its light ring, two podiums.
  MeshBuilder ground;
  ground.UvScale(0.5f).Box({0, -0.1f, 0}, {160, 0.2f, 160});
  Solid("Plaza", ground.Build("plaza"), {look::Textured("plaza", look::PlazaTiles(), {0.62f, 0.63f, 0.66f}, 0.15f)});

  MeshBuilder table;
  table.Slot(0).Cylinder({0, 0.12f, 0}, 4.2f, 0.24f, 40, {0, 0, 0});
  table.Slot(1).Cylinder({0, 0.25f, 0}, 4.0f, 0.04f, 40, {0, 0, 0});
  table.Slot(2).Cylinder({0, 0.26f, 0}, 3.7f, 0.04f, 40, {0, 0, 0});
  for (int i = 0; i < 24; ++i) {
    float a = glm::radians(15.0f * static_cast<float>(i));
    table.Slot(1).Box({std::cos(a) * 3.85f, 0.28f, std::sin(a) * 3.85f}, {0.3f, 0.02f, 0.08f}, {0, -glm::degrees(a), 0});
  }
  GameObject* tt = Solid("Turntable", table.Build("turntable"),
                         {look::Paint("turntable", {0.08f, 0.09f, 0.11f}, 0.85f), look::Glow("turntable ring", {0.25f, 0.8f, 1.0f}, 1.4f),
                          look::Paint("turntable top", {0.16f, 0.17f, 0.2f}, 0.9f)});
  d.turntable = &tt->transform();

  MeshBuilder podium;
  podium.Slot(0).Cylinder({0, 0.4f, 0}, 2.4f, 0.8f, 24, {0, 0, 0});
  podium.Slot(1).Cylinder({0, 0.81f, 0}, 2.45f, 0.04f, 24, {0, 0, 0});
  auto podiumMesh = podium.Build("podium");
  const glm::vec3 spots[2] = {{-8.5f, 0, -7}, {6.5f, 0, -9}};
  for (int i = 0; i < 2; ++i) {
    GameObject* p = Solid("Podium", podiumMesh, {look::Paint("podium", {0.12f, 0.13f, 0.16f}, 0.7f), look::Glow("podium ring", {1.0f, 0.55f, 0.15f}, 1.2f)});
    p->transform().SetPosition(spots[i]);
    p->transform().SetEulerAngles({0, i == 0 ? 25.0f : -20.0f, 0});
    GameObject* top = CreateObject("Top", &p->transform());
    top->transform().SetLocalPosition({0, 0.82f, 0});
    d.podiums[static_cast<size_t>(i)] = &top->transform();
  }
}

void BuildLights(ShowroomDirector& d) {
  GameObject* sun = CreateObject("Sun");
  d.sun = sun->AddComponent<Light>();
  look::ApplyEnvironment(look::kDay, d.sun.get());
  // Two coloured lamps sweep the turntable like a motor show's.
  const glm::vec3 lamp[2] = {{-5, 3.5f, -4}, {5, 3.5f, 4}};
  const glm::vec4 color[2] = {{0.4f, 0.8f, 1.0f, 1}, {1.0f, 0.6f, 0.3f, 1}};
  for (int i = 0; i < 2; ++i) {
    GameObject* l = CreateObject("Lamp");
    l->transform().SetPosition(lamp[i]);
    auto* light = l->AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = color[i];
    light->intensity = 0.9f;
    light->range = 12;
  }
  GameObject* cam = CreateObject("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 40;
  c->farClipPlane = 800;
  cam->transform().SetPosition({-4, 2.5f, 8});
  cam->transform().LookAt({0, 1.1f, 0});
  d.camera = &cam->transform();
}

void BuildModels(ShowroomDirector& d) {
  for (int p = 0; p < 3; ++p) {
    d.pairs[static_cast<size_t>(p)] = look::BuildPair(p, 0, look::PoseRig::kCar, d.turntable.get());
    d.pairs[static_cast<size_t>(p)].root->transform().SetLocalPosition({0, 0.27f, 0});
    d.pairs[static_cast<size_t>(p)].root->SetActive(false);
    d.podiumRobots[static_cast<size_t>(p)] = look::BuildPair(p, 0, look::PoseRig::kRobot);
    d.podiumRobots[static_cast<size_t>(p)].root->SetActive(false);
  }
  const int order[3] = {1, 0, 2};
  for (int p : order)
    for (int s = 0; s < look::SkinCount(p); ++s) {
      ShowroomDirector::Exhibit e;
      e.title = look::kPairNames[p];
      e.subtitle = look::Skin(p, s).name + "  \u00B7  skin " + std::to_string(s + 1) + " of " + std::to_string(look::SkinCount(p));
      e.pair = p;
      e.skin = s;
      d.exhibits.push_back(e);
    }
}

void BuildScreen(ShowroomDirector& d) {
  GameObject* canvas = look::MakeCanvas("Canvas");
  look::MakePanel("Header", canvas, {0, 1}, {40, -40}, {760, 210});
  GameObject* header = canvas->transform().Find("Header") ? &canvas->transform().Find("Header")->gameObject() : canvas;
  look::MakeLabel("Kicker", header, {0, 1}, {36, -24}, {600, 40}, "SHOWROOM", 28, true)->color = {0.45f, 0.85f, 1.0f, 1};
  d.title = look::MakeLabel("Title", header, {0, 1}, {36, -66}, {700, 70}, "", 64, true);
  d.subtitle = look::MakeLabel("Subtitle", header, {0, 1}, {36, -142}, {700, 44}, "", 32);
  d.subtitle->color = {0.85f, 0.88f, 0.92f, 1};

  // The pair's stats, as the shop shows them.
  look::MakePanel("Stats", canvas, {1, 1}, {-40, -40}, {460, 330});
  GameObject& stats = canvas->transform().Find("Stats")->gameObject();
  d.statsPanel = &stats;
  const char* names[4] = {"POWER", "WEIGHT", "GRIP", "GEAR SHIFT"};
  const glm::vec4 colors[4] = {{1.0f, 0.45f, 0.2f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.45f, 1}, {0.35f, 0.7f, 1.0f, 1}};
  for (int i = 0; i < 4; ++i)
    d.stats[static_cast<size_t>(i)] = look::MakeStatBar(names[i], &stats, {30, -26.0f - 74.0f * static_cast<float>(i)}, 400, colors[i]);

  // The transformation under way, and how far through this model we are.
  look::MakePanel("Caption", canvas, {0.5f, 0}, {0, 60}, {640, 96});
  GameObject& cap = canvas->transform().Find("Caption")->gameObject();
  d.caption = look::MakeLabel("Caption text", &cap, {0.5f, 0.5f}, {0, 10}, {600, 60}, "", 40, true);
  GameObject* track = look::MakeRect("Progress", &cap, {0.5f, 0}, {0, 14}, {560, 8});
  track->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
  GameObject* fill = CreateObject("Fill", &track->transform());
  fill->AddComponent<RectTransform>()->Stretch();
  d.progress = fill->AddComponent<Image>();
  d.progress->color = {0.45f, 0.85f, 1.0f, 1};
  d.progress->filled = true;

  // The player's purse, as in every menu of the game.
  look::MakePanel("Coins", canvas, {0, 0}, {40, 40}, {330, 90});
  GameObject& coins = canvas->transform().Find("Coins")->gameObject();
  look::MakeIcon("coin", &coins, {0, 0.5f}, {18, 0}, 64);
  look::MakeLabel("Amount", &coins, {0, 0.5f}, {96, 0}, {220, 60}, "25,000", 40, true);
}

}  // namespace

void RegisterShowroom() {
  SceneRegistry::Register("Showroom", kShowroomBuildIndex, [](SceneBuilder& sb) {
    auto holder = std::make_shared<Ref<ShowroomDirector>>();
    sb.Step("stage", [holder] {
      *holder = CreateObject("Showroom")->AddComponent<ShowroomDirector>();
      BuildStage(**holder);
      BuildLights(**holder);
    });
    sb.Step("models", [holder] { BuildModels(**holder); });
    sb.Step("screen", [holder] { BuildScreen(**holder); });
  });
}
