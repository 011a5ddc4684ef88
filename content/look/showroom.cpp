/*
 * Runs a self-playing exhibition: one model at a time stands on a slowly turning plate while a
 * camera glides around it and on-screen panels describe it. The scene's build steps create the
 * director first, then fill its references with the stage, the models and the screen. From then on
 * a single clock in the director drives the whole show: transformations, model animations, the
 * progress bar and the change to the next exhibit. The two arrow buttons enter by the same door as
 * the clock, so a change by hand resets the same state as a change by time. The exhibit list must
 * be filled before the director starts.
 */
#include "content/look/showroom.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/look/cast.h"
#include "content/look/city.h"
#include "content/look/effects.h"
#include "content/look/environments.h"
#include "content/look/materials.h"
#include "content/look/pair_model.h"
#include "content/look/textures.h"
#include "content/look/ui_kit.h"
#include "content/look/weather.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace ss;

namespace {

// The stats the shop shows for each pair, as bar fills.
const glm::vec4 kPairStats[3] = {{0.62f, 0.85f, 0.55f, 0.5f}, {0.92f, 0.45f, 0.8f, 0.85f}, {0.75f, 1.0f, 0.6f, 0.35f}};

// Show is the one place that changes current_, and it resets clock_ and phase_ with it, so the
// three stay in step. Next, Previous and the timeout in Update all go through it.
class ShowroomDirector : public Behaviour {
 public:
  // An exhibit is either a pair and a skin, with object left empty, or a plain model in object
  // with pair at -1. Show and Update choose their branch by pair >= 0.
  struct Exhibit {
    std::string title;
    std::string subtitle;
    int pair = -1;  // a car-and-robot pair, or -1 for a plain model
    int skin = 0;
    Ref<GameObject> object;
    float distance = 9, height = 1.1f;  // where the camera looks from
    std::string caption;
    std::function<void(GameObject&, float)> animate;  // with the seconds since it came on
  };

  std::vector<Exhibit> exhibits;
  // Both arrays are indexed by pair number, not by place in the exhibit list. The first holds the
  // models on the turntable, which all skins of a pair share; the second holds separate copies for
  // the podiums.
  std::array<look::PairModel, 3> pairs;
  std::array<look::PairModel, 3> podiumRobots;
  Ref<Transform> turntable;
  Ref<Transform> camera;
  Ref<Light> sun;
  Ref<Text> title, subtitle, caption;
  Ref<Image> progress;
  std::array<Ref<Image>, 4> stats;
  Ref<GameObject> statsPanel;
  // Two are enough: of the three pairs one is on the turntable, which leaves two to stand by.
  std::array<Ref<Transform>, 2> podiums;
  Ref<GameObject> rain, snow;

  void Start() override { Show(0); }
  void Next() { Show((current_ + 1) % exhibits.size()); }
  // The size is added before 1 is taken away because the index is unsigned and would wrap below
  // zero. With 10 exhibits, going back from 0 gives (0 + 10 - 1) % 10 = 9.
  void Previous() { Show((current_ + exhibits.size() - 1) % exhibits.size()); }

  // The order matters: RunPair may change the pose that MoveCamera then reads, and the step to the
  // next exhibit comes last because it changes current_ and sets the clock back to 0 while e still
  // refers to the old exhibit.
  void Update() override {
    float dt = Time::deltaTime();
    clock_ += dt;
    if (Transform* t = turntable.get()) t->Rotate({0, 9 * dt, 0});
    const Exhibit& e = exhibits[current_];
    float length = e.pair >= 0 ? kPairSeconds : kModelSeconds;
    if (e.pair >= 0) RunPair(e);
    if (e.animate && e.object) e.animate(*e.object, clock_);
    if (Image* p = progress.get()) p->fillAmount = std::min(1.0f, clock_ / length);
    MoveCamera(dt);
    if (clock_ >= length) Show((current_ + 1) % exhibits.size());
  }

 private:
  // These are seconds on clock_. The last beat in RunPair starts at 12.4, so a pair's time has to
  // leave room for that move to finish.
  static constexpr float kPairSeconds = 15;
  static constexpr float kModelSeconds = 5;

  // The old exhibit is hidden before the new one is switched on, so the call also works when both
  // are the same, as in the first call from Start, where current_ and index are both 0.
  void Show(size_t index) {
    if (const Exhibit& old = exhibits[current_]; old.object) old.object->SetActive(false);
    // A pair exhibit has no object to switch off, so the pair roots are all hidden here and the
    // wanted one is switched on again below.
    for (auto& p : pairs) p.root->SetActive(false);
    current_ = index;
    clock_ = 0;
    phase_ = 0;
    const Exhibit& e = exhibits[index];
    // The surroundings follow the place in the list, so neighbouring exhibits step through the
    // environments in turn and a given exhibit gets the same one on every round.
    int env = static_cast<int>(index % look::kEnvironmentCount);
    look::ApplyEnvironment(env, sun.get());
    if (GameObject* r = rain.get()) r->SetActive(look::Environments()[static_cast<size_t>(env)].rain);
    if (GameObject* s = snow.get()) s->SetActive(look::Environments()[static_cast<size_t>(env)].snow);
    if (e.pair >= 0) {
      look::PairModel& m = pairs[static_cast<size_t>(e.pair)];
      // The skins of a pair share one model, so it has to be dressed anew at each showing. The
      // snap to the car pose ends a transformation that a button press may have cut short.
      look::DressPair(m, look::Skin(e.pair, e.skin));
      m.root->SetActive(true);
      m.rig->Snap(look::PoseRig::kCar);
      // The other two pairs stand by as robots.
      int k = 0;
      // k counts the podiums already taken. With pair 1 on show, robot 0 goes to podium 0 and
      // robot 2 to podium 1. This runs for pair exhibits alone, so during the other exhibits the
      // robots of the last pair shown stay where they are.
      for (int p = 0; p < 3; ++p) {
        podiumRobots[static_cast<size_t>(p)].root->SetActive(p != e.pair);
        if (p != e.pair && k < 2) podiumRobots[static_cast<size_t>(p)].root->transform().SetParent(podiums[static_cast<size_t>(k++)].get(), false);
      }
    } else if (e.object) {
      e.object->SetActive(true);
    }
    if (Text* t = title.get()) t->text = e.title;
    if (Text* t = subtitle.get()) t->text = e.subtitle;
    if (GameObject* s = statsPanel.get()) s->SetActive(e.pair >= 0);
    // The four components of a kPairStats row match the bars in the order BuildScreen makes them:
    // power, weight, grip, gear shift.
    if (e.pair >= 0)
      for (int i = 0; i < 4; ++i)
        if (Image* bar = stats[static_cast<size_t>(i)].get()) bar->fillAmount = kPairStats[e.pair][i];
    // A pair starts with this caption, and RunPair replaces it at each beat.
    SetCaption(e.pair >= 0 ? "CAR" : e.caption);
  }

  void SetCaption(const std::string& s) {
    if (Text* c = caption.get()) c->text = s;
  }

  // Car, robot, car again, flying car, car: one transformation a beat.
  void RunPair(const Exhibit& e) {
    look::PoseRig& rig = *pairs[static_cast<size_t>(e.pair)].rig;
    // Start times on clock_. With the rig's default duration of 2.2 seconds the moves end at 4.7,
    // 9.2, 11.8 and 14.6, each before the next beat and the last before the 15 seconds are up.
    // Closer beats would interrupt a move, and PoseRig then starts over from that move's
    // beginning.
    const float beats[] = {2.5f, 7.0f, 9.6f, 12.4f};
    // The test on phase_ comes first and keeps the index inside the four beats. One beat is taken
    // per frame, so after a very long frame the missed ones follow in the next frames.
    if (phase_ < 4 && clock_ >= beats[phase_]) {
      switch (phase_) {
        case 0: rig.PlayTo(look::PoseRig::kRobot); SetCaption("CAR  \u25B8  ROBOT"); break;
        case 1: rig.PlayTo(look::PoseRig::kCar); SetCaption("ROBOT  \u25B8  CAR"); break;
        case 2: rig.PlayTo(look::PoseRig::kFlying); SetCaption("CAR  \u25B8  FLYING CAR"); break;
        case 3: rig.PlayTo(look::PoseRig::kCar); SetCaption("FLYING CAR  \u25B8  CAR"); break;
      }
      ++phase_;
    }
    // pose() gives the pose being moved to, so the angle drops to 0 as soon as the change to robot
    // begins. The rig picks the value up in its LateUpdate.
    rig.wheelAngle = rig.pose() == look::PoseRig::kRobot ? 0 : clock_ * 240;
    // It hovers while it flies, vapour trailing off the wing tips.
    Transform& root = pairs[static_cast<size_t>(e.pair)].root->transform();
    // The hover follows the target pose too, so the car already rises while its wings unfold. The
    // trails below wait until the move has finished.
    float hover = rig.pose() == look::PoseRig::kFlying ? 1.6f + 0.15f * std::sin(clock_ * 2) : 0.0f;
    glm::vec3 at = root.localPosition();
    // The height closes a share of the remaining gap each frame, and the exponential makes the
    // pace independent of the frame rate: at 60 frames a second the share is about 0.04. The 0.27
    // is the resting height on the turntable that BuildModels sets, so both have to change
    // together.
    at.y += (0.27f + hover - at.y) * (1 - std::exp(-Time::deltaTime() * 2.5f));
    root.SetLocalPosition(at);
    bool flying = rig.pose() == look::PoseRig::kFlying && !rig.playing();
    for (TrailRenderer* t : pairs[static_cast<size_t>(e.pair)].root->GetComponentsInChildren<TrailRenderer>()) t->emitting = flying;
  }

  // height_ and distance_ are kept from one exhibit to the next, so the camera glides to a new
  // model's framing instead of cutting to it. A plain model counts as a car here, which selects
  // its own height and distance.
  void MoveCamera(float dt) {
    Transform* cam = camera.get();
    if (!cam) return;
    const Exhibit& e = exhibits[current_];
    look::PoseRig::Pose pose = e.pair >= 0 ? pairs[static_cast<size_t>(e.pair)].rig->pose() : look::PoseRig::kCar;
    float wantHeight = pose == look::PoseRig::kRobot ? 2.0f : pose == look::PoseRig::kFlying ? 2.3f : e.height;
    float wantDistance = pose == look::PoseRig::kRobot ? 10.5f : pose == look::PoseRig::kFlying ? 11.0f : e.distance;
    float k = 1 - std::exp(-dt * 1.5f);
    height_ += (wantHeight - height_) * k;
    distance_ += (wantDistance - distance_) * k;
    // The sway uses the global time and not clock_, which falls back to 0 at each change and would
    // make the camera jump.
    float sway = std::sin(Time::time() * 0.15f) * 0.25f;
    glm::vec3 target(0, height_, 0);
    // The camera circles around an angle of -0.5 radians, 0.25 to either side, and stays 1.4 above
    // the point it looks at, so it looks slightly down. At distance 9 and no sway the offset is
    // about (-4.3, 1.4, 7.9).
    glm::vec3 from = target + glm::vec3(std::sin(-0.5f + sway) * distance_, 1.4f, std::cos(-0.5f + sway) * distance_);
    cam->SetPosition(from);
    cam->LookAt(target);
  }

  size_t current_ = 0;
  float clock_ = 0;
  int phase_ = 0;
  // These equal the defaults in Exhibit, which the pairs keep, so the first pair starts without a
  // camera glide.
  float height_ = 1.1f, distance_ = 9.0f;
};

// The materials are listed in the order of the mesh's slots: what was built under Slot(1) takes
// the second entry.
GameObject* Solid(const std::string& name, const std::shared_ptr<Mesh>& mesh, MaterialList materials, Transform* parent = nullptr) {
  GameObject* o = CreateObject(name, parent);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->materials = std::move(materials);
  return o;
}

void BuildStage(ShowroomDirector& d) {
  // The plaza, the turntable with its light ring, two podiums.
  // The showroom is a plaza in the middle of the city.
  look::CityOptions city;
  city.clearRadius = 76;
  city.heightScale = 0.4f;  // a skyline behind the models, not a wall
  look::BuildCity(city);
  MeshBuilder ground;
  ground.UvScale(0.5f).Cylinder({0, 0.1f, 0}, 46, 0.2f, 48, {0, 0, 0});
  Solid("Plaza", ground.Build("plaza"), {look::Textured("plaza", look::PlazaTiles(), {0.62f, 0.63f, 0.66f}, 0.15f)});

  MeshBuilder table;
  table.Slot(0).Cylinder({0, 0.12f, 0}, 4.2f, 0.24f, 40, {0, 0, 0});
  table.Slot(1).Cylinder({0, 0.25f, 0}, 4.0f, 0.04f, 40, {0, 0, 0});
  table.Slot(2).Cylinder({0, 0.26f, 0}, 3.7f, 0.04f, 40, {0, 0, 0});
  // 24 marks at 15 degrees each close the circle. Radius 3.85 is halfway between the 3.7 of the
  // top and the 4.0 of the ring, and turning each box by -a points its long side away from the
  // centre.
  for (int i = 0; i < 24; ++i) {
    float a = glm::radians(15.0f * static_cast<float>(i));
    table.Slot(1).Box({std::cos(a) * 3.85f, 0.28f, std::sin(a) * 3.85f}, {0.3f, 0.02f, 0.08f}, {0, -glm::degrees(a), 0});
  }
  GameObject* tt = Solid("Turntable", table.Build("turntable"),
                         {look::Paint("turntable", {0.08f, 0.09f, 0.11f}, 0.85f), look::Glow("turntable ring", {0.25f, 0.8f, 1.0f}, 1.4f),
                          look::Paint("turntable top", {0.16f, 0.17f, 0.2f}, 0.9f)});
  // The exhibits are parented to this transform, so BuildStage has to run before BuildModels.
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
    // The robots are parented to this empty object and not to the podium itself, so their local
    // origin lies on its upper face and they take over its turn towards the middle.
    GameObject* top = CreateObject("Top", &p->transform());
    top->transform().SetLocalPosition({0, 0.82f, 0});
    d.podiums[static_cast<size_t>(i)] = &top->transform();
  }
}

void BuildLights(ShowroomDirector& d) {
  GameObject* sun = CreateObject("Sun");
  d.sun = sun->AddComponent<Light>();
  // A first setting only; Show applies the environment of each exhibit to the same light.
  look::ApplyEnvironment(look::kDay, d.sun.get());
  // Two coloured lamps sweep the turntable like a motor show's.
  const glm::vec3 lamp[2] = {{-5, 3.5f, -4}, {5, 3.5f, 4}};
  const glm::vec4 color[2] = {{0.4f, 0.8f, 1.0f, 1}, {1.0f, 0.6f, 0.3f, 1}};
  for (int i = 0; i < 2; ++i) {
    GameObject* l = CreateObject("Lamp");
    // The lamps stay where they are. The turning table carries the models through their light.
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
  // Close to what MoveCamera works out for its starting values: height 1.1 + 1.4 = 2.5, and about
  // -4.3 and 7.9 across.
  cam->transform().SetPosition({-4, 2.5f, 8});
  cam->transform().LookAt({0, 1.1f, 0});
  d.camera = &cam->transform();
}

// A model on the turntable, switched off until its turn.
ShowroomDirector::Exhibit& Exhibit(ShowroomDirector& d, GameObject* model, const std::string& title, const std::string& subtitle,
                                   float distance, float height, const std::string& caption = "ENEMY") {
  model->transform().SetParent(d.turntable.get(), false);
  // The same resting height as the pairs have.
  model->transform().SetLocalPosition({0, 0.27f, 0});
  model->SetActive(false);
  ShowroomDirector::Exhibit e;
  e.title = title;
  e.subtitle = subtitle;
  e.object = model;
  e.distance = distance;
  e.height = height;
  e.caption = caption;
  d.exhibits.push_back(e);
  // The reference points into the vector and holds only until the next exhibit is added. The
  // callers use it at once to set animate and don't keep it.
  return d.exhibits.back();
}

// A part that isn't found is skipped. The path starts at the children of the object passed in, so
// renaming a part in a model stops its motion without an error.
void Turn(GameObject& o, const char* part, glm::vec3 eulerDegrees) {
  if (Transform* t = o.transform().Find(part)) t->SetLocalEulerAngles(eulerDegrees);
}

// Legs and arms swinging: a walk on the spot.
void Walk(GameObject& person, float t) {
  // The swing reaches 28 degrees either way, and a full cycle takes 2π / 5, about 1.26 seconds.
  float s = std::sin(t * 5) * 28;
  // Despite the parameter's name, this gets the group object, and each child is one person.
  for (Transform* c : person.transform().children()) {
    GameObject& p = c->gameObject();
    Turn(p, "Hips/LegL", {s, 0, 0});
    Turn(p, "Hips/LegR", {-s, 0, 0});
    // Each arm swings against the leg on its own side, by 0.8 of its angle, so up to 22.4 degrees.
    Turn(p, "Hips/Torso/ArmL", {-s * 0.8f, 0, 0});
    Turn(p, "Hips/Torso/ArmR", {s * 0.8f, 0, 0});
  }
}

// The order of the calls here is the order of the show. Several models in one exhibit share a
// parent object, because an exhibit switches a single object on and off. The animations capture
// nothing and work on the object handed to them.
void AddCast(ShowroomDirector& d) {
  GameObject* soldiers = CreateObject("Soldiers");
  // The three stand at x -1.3, 0 and 1.3, with the middle one 0.6 out of line.
  for (int i = 0; i < 3; ++i) look::BuildSoldier(&soldiers->transform())->transform().SetLocalPosition({(static_cast<float>(i) - 1) * 1.3f, 0, i == 1 ? 0.6f : 0.0f});
  Exhibit(d, soldiers, "Foot soldiers", "Enemy  \u00B7  they shoot on sight", 6.5f, 1.0f);

  GameObject* gunPost = look::BuildGunPost();
  Exhibit(d, gunPost, "Gun post", "Enemy  \u00B7  a machine gun behind sandbags", 7, 0.8f).animate = [](GameObject& o, float t) {
    Turn(o, "Base/Turret", {0, std::sin(t * 0.8f) * 50, 0});
  };

  GameObject* tank = look::BuildTank();
  Exhibit(d, tank, "Tank", "Heavy enemy  \u00B7  turret and sliding tracks", 13, 1.4f).animate = [](GameObject& o, float t) {
    Turn(o, "Hull/Turret", {0, std::sin(t * 0.5f) * 60, 0});
    // The tracks seem to run because their texture slides along; the mesh doesn't move.
    if (MeshRenderer* tracks = look::TankTracks(&o)) tracks->OwnMaterial(0)->SetTextureOffset("_MainTex", {0, t * 0.8f});
  };

  GameObject* raptor = look::BuildRaptor();
  Exhibit(d, raptor, "Raptor", "Heavy enemy  \u00B7  fast, and it bites", 8, 1.3f).animate = [](GameObject& o, float t) {
    // Cutting off the negative half of the sine keeps the jaw shut for half of each cycle, then
    // opens it up to 25 degrees.
    Turn(o, "Body/Neck/Head/Jaw", {std::max(0.0f, std::sin(t * 3)) * 25, 0, 0});
    Turn(o, "Body/Tail", {0, std::sin(t * 1.5f) * 15, 0});
    Turn(o, "Body/Neck", {std::sin(t * 1.2f) * 6, 0, 0});
  };

  GameObject* heli = look::BuildHelicopter();
  Exhibit(d, heli, "Helicopter", "Enemy  \u00B7  rockets from the air", 16, 2.2f).animate = [](GameObject& o, float t) {
    Turn(o, "Body/Rotor", {0, t * 900, 0});
    Turn(o, "Body/TailRotor", {t * 1400, 0, 0});
    // The body is placed outright each frame, at 2.6 plus or minus 0.15, so a height given to it
    // elsewhere would be overwritten.
    if (Transform* body = o.transform().Find("Body")) body->SetLocalPosition({0, 2.0f + 0.6f + std::sin(t * 1.3f) * 0.15f, 0});
  };

  GameObject* jeep = look::BuildEnemyVehicle();
  Exhibit(d, jeep, "Enemy vehicle", "Enemy  \u00B7  armoured, with a gunner", 9, 1.0f).animate = [](GameObject& o, float t) {
    Turn(o, "Body/Turret", {0, std::sin(t) * 70, 0});
  };

  GameObject* people = CreateObject("Civilians");
  for (int i = 0; i < 4; ++i) look::BuildCivilian(i * 3 + 1, &people->transform())->transform().SetLocalPosition({(static_cast<float>(i) - 1.5f) * 1.2f, 0, (i % 2) * 0.5f});
  Exhibit(d, people, "Civilians", "Spare them  \u00B7  the city's people", 6.5f, 1.0f, "CIVILIANS").animate = Walk;

  GameObject* traffic = CreateObject("Traffic");
  for (int k = 0; k < look::TrafficKinds(); ++k) {
    GameObject* car = look::BuildTrafficCar(k * 6 + 1, &traffic->transform());
    car->transform().SetLocalPosition({0, 0, 0});
    // The cars all stand on the same spot, so they start switched off and the animation shows one
    // at a time.
    car->SetActive(false);
  }
  Exhibit(d, traffic, "Traffic", "Sedan, hatchback, van, taxi, bus", 11, 1.2f, "TRAFFIC").animate = [](GameObject& o, float t) {
    // One kind a second.
    int shown = static_cast<int>(t) % o.transform().childCount();
    // At 3.4 seconds child 3 is the one switched on. A model stays for 5 seconds, so children 0 to
    // 4 get a turn. The group must not be empty, since the child count is the divisor above.
    for (int k = 0; k < o.transform().childCount(); ++k) o.transform().GetChild(k)->gameObject().SetActive(k == shown);
  };

  GameObject* gate = look::BuildCheckpoint();
  Exhibit(d, gate, "Checkpoint", "Races and missions  \u00B7  drive through", 14, 2.5f, "CHECKPOINT").animate = [](GameObject& o, float t) {
    if (Transform* arrow = o.transform().Find("Gate/Arrow")) {
      arrow->SetLocalPosition({0, std::sin(t * 3) * 0.25f, 0});
      arrow->SetLocalEulerAngles({0, t * 90, 0});
    }
  };

  GameObject* fx = CreateObject("Effects");
  const look::Effect kinds[] = {look::Effect::Fire, look::Effect::Smoke, look::Effect::Sparks, look::Effect::Dust};
  for (int i = 0; i < 4; ++i) look::BuildEffect(kinds[i], &fx->transform())->transform().SetLocalPosition({(static_cast<float>(i) - 1.5f) * 2.2f, 0, 0});
  GameObject* boom = look::BuildEffect(look::Effect::Explosion, &fx->transform());
  boom->transform().SetLocalPosition({0, 1.5f, -2});
  Exhibit(d, fx, "Effects", "Fire, smoke, sparks, dust and an explosion", 10, 1.5f, "EFFECTS").animate = [](GameObject& o, float t) {
    // The explosion again every two seconds.
    Transform* b = o.transform().Find("Explosion");
    if (!b) return;
    // True in the first frame after each full two seconds: with steps of 0.02 a clock going from
    // 1.99 to 2.01 leaves 0.01, which is below the step, and the next frame leaves 0.03. In the 5
    // seconds of an exhibit that happens near 2 and 4.
    bool again = std::fmod(t, 2.0f) < Time::deltaTime();
    if (!again) return;
    for (ParticleSystem* ps : b->gameObject().GetComponentsInChildren<ParticleSystem>()) ps->Play();
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
  };
}

void BuildModels(ShowroomDirector& d) {
  for (int p = 0; p < 3; ++p) {
    d.pairs[static_cast<size_t>(p)] = look::BuildPair(p, 0, look::PoseRig::kCar, d.turntable.get());
    d.pairs[static_cast<size_t>(p)].root->transform().SetLocalPosition({0, 0.27f, 0});
    // Wing-tip trails, on the far end of each wing.
    for (const char* wing : {"WingL", "WingR"}) {
      // The tip hangs under the wing part, so the trail follows the wing through the rig's moves.
      Transform* w = d.pairs[static_cast<size_t>(p)].root->transform().Find(wing);
      GameObject* tip = CreateObject("Tip", w);
      // Character 4 is the letter after "Wing": L puts the tip on the negative side, R on the
      // positive. The distance below differs by pair: 2.5, 2.1 and 2.9 for pairs 0, 1 and 2.
      float sx = wing[4] == 'L' ? -1.0f : 1.0f;
      tip->transform().SetLocalPosition({sx * (p == 2 ? 2.9f : p == 1 ? 2.1f : 2.5f), 0, -0.8f});
      auto* trail = tip->AddComponent<TrailRenderer>();
      trail->time = 0.8f;
      trail->startWidth = 0.18f;
      trail->color = {{0, {0.85f, 0.95f, 1.0f, 0.6f}}, {1, {0.85f, 0.95f, 1.0f, 0}}};
      // RunPair switches the trails on once the flying pose is reached.
      trail->emitting = false;
    }
    d.pairs[static_cast<size_t>(p)].root->SetActive(false);
    // Built without a parent; Show puts the robots on the podiums it has free.
    d.podiumRobots[static_cast<size_t>(p)] = look::BuildPair(p, 0, look::PoseRig::kRobot);
    d.podiumRobots[static_cast<size_t>(p)].root->SetActive(false);
  }
  d.rain = look::BuildRain();
  d.snow = look::BuildSnow();
  AddCast(d);
  // Sports car, limousine, truck. The numbers are pair numbers, as in kPairNames.
  const int order[3] = {1, 0, 2};
  // The pairs come first, then the cast.
  std::vector<ShowroomDirector::Exhibit> cast = std::move(d.exhibits);
  // AddCast has already filled the list, so its entries are set aside and added again at the end.
  // A moved-from vector has no guaranteed content, hence the clear.
  d.exhibits.clear();
  for (int p : order)
    for (int s = 0; s < look::SkinCount(p); ++s) {
      // One exhibit for each skin of a pair, so a pair with four skins would take four turns of 15
      // seconds. Skins count from 0 in the code and from 1 on the screen.
      ShowroomDirector::Exhibit e;
      e.title = look::kPairNames[p];
      e.subtitle = look::Skin(p, s).name + "  \u00B7  skin " + std::to_string(s + 1) + " of " + std::to_string(look::SkinCount(p));
      e.pair = p;
      e.skin = s;
      d.exhibits.push_back(e);
    }
  for (auto& e : cast) d.exhibits.push_back(std::move(e));
}

// The texts that change are created empty and their references handed to the director; Show fills
// them at each exhibit.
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
  // The director keeps the whole panel so that it can hide it for models that have no stats.
  d.statsPanel = &stats;
  const char* statNames[4] = {"POWER", "WEIGHT", "GRIP", "GEAR SHIFT"};
  const glm::vec4 colors[4] = {{1.0f, 0.45f, 0.2f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.45f, 1}, {0.35f, 0.7f, 1.0f, 1}};
  // The rows lie 74 apart, at -26, -100, -174 and -248. Their order has to match the components of
  // kPairStats.
  for (int i = 0; i < 4; ++i)
    d.stats[static_cast<size_t>(i)] = look::MakeStatBar(statNames[i], &stats, {30, -26.0f - 74.0f * static_cast<float>(i)}, 400, colors[i]);

  // The transformation under way, and how far through this model we are.
  look::MakePanel("Caption", canvas, {0.5f, 0}, {0, 60}, {640, 96});
  GameObject& cap = canvas->transform().Find("Caption")->gameObject();
  d.caption = look::MakeLabel("Caption text", &cap, {0.5f, 0.5f}, {0, 10}, {600, 60}, "", 40, true);
  GameObject* track = look::MakeRect("Progress", &cap, {0.5f, 0}, {0, 14}, {560, 8});
  track->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
  // The fill covers the whole track, and Update shows a share of it through fillAmount, from 0 to
  // 1.
  GameObject* fill = CreateObject("Fill", &track->transform());
  fill->AddComponent<RectTransform>()->Stretch();
  d.progress = fill->AddComponent<Image>();
  d.progress->color = {0.45f, 0.85f, 1.0f, 1};
  d.progress->filled = true;

  // Step through the models by hand (or from a script: click Next).
  const char* names[2] = {"Previous", "Next"};
  const char* icons[2] = {"arrow_left", "arrow_right"};
  for (int i = 0; i < 2; ++i) {
    float sx = i == 0 ? -1.0f : 1.0f;
    Image* img = look::MakePanel(names[i], canvas, {0.5f, 0}, {sx * 420, 60}, {110, 96}, {0.04f, 0.06f, 0.1f, 0.6f});
    img->sprite = Icon("button");
    img->color = {0.2f, 0.5f, 0.85f, 0.9f};
    look::MakeIcon(icons[i], &img->gameObject(), {0.5f, 0.5f}, {0, 4}, 54);
    auto* b = img->gameObject().AddComponent<Button>();
    // The listener keeps a Ref instead of a plain pointer and checks it at each click, so a click
    // does nothing once the director is gone.
    Ref<ShowroomDirector> director(&d);
    b->AddListener([director, i] {
      if (ShowroomDirector* dd = director.get()) i == 0 ? dd->Previous() : dd->Next();
    });
  }

  // The player's purse, as in every menu of the game.
  look::MakePanel("Coins", canvas, {0, 0}, {40, 40}, {330, 90});
  GameObject& coins = canvas->transform().Find("Coins")->gameObject();
  look::MakeIcon("coin", &coins, {0, 0.5f}, {18, 0}, 64);
  // The amount is fixed text here and isn't read from a purse.
  look::MakeLabel("Amount", &coins, {0, 0.5f}, {96, 0}, {220, 60}, "25,000", 40, true);
}

}  // namespace

void RegisterShowroom() {
  SceneRegistry::Register("Showroom", kShowroomBuildIndex, [](SceneBuilder& sb) {
    // The director doesn't exist until the first step runs, so the steps share a holder: the first
    // one fills it and the later ones read the same Ref. Capturing the Ref itself by value would
    // leave them with an empty copy. The stage step has to come first for this reason.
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
