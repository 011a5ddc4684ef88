// Gun posts, tanks, helicopters, enemy vehicles, traffic and checkpoints.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/look/cast.h"
#include "content/look/materials.h"
#include "content/look/model_kit.h"
#include "content/look/textures.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderer.h"

namespace look {

namespace {

using glm::vec3;

const vec3 kOlive(0.36f, 0.40f, 0.24f);
const vec3 kDark(0.12f, 0.12f, 0.13f);
const vec3 kSand(0.72f, 0.64f, 0.45f);

// Slots of the machines: 0 paint (tinted), 1 metal, 2 glass, 3 lights.
ss::MaterialList MachineMaterials() {
  // Built on the first call and reused by later ones. The order of the list is the slot numbering
  // that the Slot calls below depend on, so a new material belongs at the end.
  static auto list = ss::MaterialList{Paint("machine paint", {1, 1, 1}, 0.35f), Paint("machine metal", {0.2f, 0.21f, 0.23f}, 0.55f),
                                      Glass("machine glass"), Glow("machine lights", {1, 1, 1}, 1.2f)};
  return list;
}

// The lighter hub has 0.55 of the tyre's radius and is 0.02 wider, so it stands out 0.01 on each
// side and does not share a face with the tyre. No rotation is passed here, unlike for the upright
// cylinders, which ask for {0, 0, 0}.
void Wheel(ss::MeshBuilder& b, vec3 c, float r, float w) {
  b.Slot(1).Tint(vec3(0.5f)).Cylinder(c, r, w, 12);
  b.Slot(1).Tint(vec3(1.6f)).Cylinder(c, r * 0.55f, w + 0.02f, 8);
}

}  // namespace

// Pivots and shapes are both given in the model's own space, not relative to the parent part: the
// barrel's pivot is at height 1.15 and so is its cylinder. The chain from base to turret to barrel
// lets the turret turn with the barrel on it, while the barrel can still tilt alone.
ss::GameObject* BuildGunPost(ss::Transform* parent) {
  ModelKit kit;
  int base = kit.AddPart("Base", {0, 0, 0});
  int turret = kit.AddPart("Turret", {0, 1.0f, 0}, base);
  int barrel = kit.AddPart("Barrel", {0, 1.15f, 0.3f}, turret);
  auto& b = kit.On(base);
  // A ring of sandbags, two rows, staggered.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 10; ++i) {
      // Ten bags stand 36 degrees apart, and the upper row is shifted by half a step: bag 1 is at
      // 36 degrees below and at 54 above.
      float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f * static_cast<float>(row)) / 10.0f;
      // Leaves a gap in the upper row at 18 degrees, close to the +z side that the gun faces.
      if (i == 0 && row == 1) continue;
      // The yaw equals the bag's angle, which keeps its long side along the ring. Heights are 0.2
      // and 0.56, one bag height apart, and the shade alternates between 0.9 and 1.0.
      b.Slot(0).Tint(kSand * (0.9f + 0.1f * static_cast<float>((i + row) % 2)))
          .TaperedBox({std::sin(a) * 1.3f, 0.2f + 0.36f * static_cast<float>(row), std::cos(a) * 1.3f}, {0.8f, 0.36f, 0.42f}, {0.85f, 0.8f},
                      {0, 0}, {0, glm::degrees(a), 0});
    }
  b.Slot(1).Tint(vec3(1)).Cylinder({0, 0.5f, 0}, 0.08f, 1.0f, 6, {0, 0, 0});  // post
  for (int k = 0; k < 3; ++k) {
    float a = glm::two_pi<float>() * static_cast<float>(k) / 3.0f;
    b.Slot(1).Box({std::sin(a) * 0.3f, 0.25f, std::cos(a) * 0.3f}, {0.05f, 0.6f, 0.05f}, {std::cos(a) * 25, 0, -std::sin(a) * 25});
  }
  auto& t = kit.On(turret);
  t.Slot(0).Tint(kOlive).Box({0, 1.1f, 0.05f}, {0.35f, 0.3f, 0.6f});
  t.Slot(0).Tint(kOlive * 0.8f).Box({0, 1.25f, 0.25f}, {0.9f, 0.5f, 0.06f});  // shield plate
  t.Slot(1).Box({0, 1.05f, -0.35f}, {0.1f, 0.1f, 0.4f});                      // handles
  auto& br = kit.On(barrel);
  br.Slot(1).Cylinder({0, 1.15f, 0.9f}, 0.05f, 1.2f, 6, {90, 0, 0});
  br.Slot(1).Cylinder({0, 1.15f, 1.5f}, 0.08f, 0.15f, 6, {90, 0, 0});  // muzzle
  br.Slot(1).Box({0.15f, 1.05f, 0.45f}, {0.12f, 0.18f, 0.25f});         // ammo box
  return kit.Build("Gun post", MachineMaterials(), parent).root;
}

// The armour is one model made by the kit; the tracks are added afterwards as a child of the hull.
// Hull, turret and barrel form a chain, so aiming the turret carries the gun along.
ss::GameObject* BuildTank(ss::Transform* parent) {
  ModelKit kit;
  int hull = kit.AddPart("Hull", {0, 0.9f, 0});
  int turret = kit.AddPart("Turret", {0, 1.55f, -0.2f}, hull);
  int barrel = kit.AddPart("Barrel", {0, 1.75f, 0.9f}, turret);
  auto& h = kit.On(hull);
  h.Slot(0).Tint(kOlive).TaperedBox({0, 1.1f, 0}, {2.7f, 0.7f, 5.6f}, {0.9f, 0.92f});
  h.Slot(0).Tint(kOlive * 0.85f).Wedge({0, 0.95f, 2.9f}, {2.5f, 0.55f, 0.5f}, 0.35f);
  h.Slot(0).Tint(kOlive * 0.9f).Box({-1.5f, 1.25f, 0}, {0.45f, 0.12f, 6.0f});  // track guards
  h.Slot(0).Tint(kOlive * 0.9f).Box({1.5f, 1.25f, 0}, {0.45f, 0.12f, 6.0f});
  h.Slot(3).Tint(vec3(1, 0.95f, 0.8f)).Box({-1.0f, 1.15f, 2.82f}, {0.2f, 0.12f, 0.05f});
  h.Slot(3).Box({1.0f, 1.15f, 2.82f}, {0.2f, 0.12f, 0.05f});
  auto& t = kit.On(turret);
  t.Slot(0).Tint(kOlive * 1.05f).TaperedBox({0, 1.72f, -0.3f}, {2.0f, 0.6f, 2.6f}, {0.75f, 0.7f}, {0, -0.1f});
  t.Slot(1).Cylinder({0.5f, 2.1f, -0.7f}, 0.32f, 0.18f, 8, {0, 0, 0});  // hatch
  t.Slot(1).Box({-0.6f, 2.35f, -0.9f}, {0.04f, 0.9f, 0.04f});           // aerial
  auto& br = kit.On(barrel);
  // Turned 90 degrees about x to lie along z. It reaches from 0.85 to 3.75, so its rear end sits
  // at the barrel's pivot at 0.9 and the gun tilts about that end.
  br.Slot(0).Tint(kOlive * 0.9f).Cylinder({0, 1.75f, 2.3f}, 0.12f, 2.9f, 8, {90, 0, 0});
  br.Slot(1).Cylinder({0, 1.75f, 3.8f}, 0.18f, 0.35f, 8, {90, 0, 0});
  auto built = kit.Build("Tank", MachineMaterials(), parent);

  // Tracks: their own renderer, textured with treads that slide along v.
  ss::MeshBuilder tr;
  tr.UvScale(1.0f);
  for (float sx : {-1.45f, 1.45f}) {
    tr.Box({sx, 0.55f, 0}, {0.6f, 0.85f, 5.4f});
    tr.Wedge({sx, 0.55f, 2.85f}, {0.6f, 0.85f, 0.35f}, 0.3f);
    // The same wedge as in front, turned half round so that it slopes toward the rear.
    tr.Wedge({sx, 0.55f, -2.85f}, {0.6f, 0.85f, 0.35f}, 0.3f, {0, 180, 0});
    for (int k = 0; k < 6; ++k)  // road wheels showing through
      tr.Slot(1).Cylinder({sx * 1.02f, 0.42f, -2.2f + 0.88f * static_cast<float>(k)}, 0.32f, 0.08f, 8);
    // Back to the tread slot after the wheels; otherwise the second track would be built in metal.
    tr.Slot(0);
  }
  // parts follows the order of the AddPart calls, so index 0 is the hull. Adding a part before it
  // would hang the tracks elsewhere.
  ss::GameObject* tracks = ss::CreateObject("Tracks", built.parts[0]);
  // The track mesh is modelled from the ground up, while its parent's origin is the hull pivot at
  // 0.9. Taking 0.9 off puts the treads back at ground level; change both numbers together.
  tracks->transform().SetLocalPosition({0, -0.9f, 0});
  auto* r = tracks->AddComponent<ss::MeshRenderer>();
  r->mesh = tr.Build("tank tracks");
  // The order matches the slots used in the mesh: 0 for treads, 1 for road wheels.
  r->materials = {Textured("tank tread", Tread(), {1, 1, 1}, 0.2f), MachineMaterials()[1]};
  return built.root;
}

// Finds the renderer by path, so it depends on the names "Hull" and "Tracks" given in BuildTank.
// It returns null for a null tank and for a model without that child, so callers should check.
ss::MeshRenderer* TankTracks(ss::GameObject* tank) {
  if (!tank) return nullptr;
  ss::Transform* t = tank->transform().Find("Hull/Tracks");
  return t ? t->gameObject().GetComponent<ss::MeshRenderer>() : nullptr;
}

// Both rotors are parts of their own, with pivots at the centre of their blades, so they can spin
// in place while the body carries them.
ss::GameObject* BuildHelicopter(ss::Transform* parent) {
  const vec3 body(0.22f, 0.25f, 0.28f);
  ModelKit kit;
  int hull = kit.AddPart("Body", {0, 2.0f, 0});
  int rotor = kit.AddPart("Rotor", {0, 3.3f, 0.2f}, hull);
  int tailRotor = kit.AddPart("TailRotor", {0.25f, 2.7f, -5.6f}, hull);
  auto& b = kit.On(hull);
  b.Slot(0).Tint(body).TaperedBox({0, 2.0f, 0.3f}, {1.7f, 1.6f, 3.6f}, {0.8f, 0.7f}, {0, -0.2f});
  b.Slot(2).TaperedBox({0, 2.1f, 2.35f}, {1.4f, 1.1f, 0.8f}, {0.7f, 0.5f}, {0, -0.15f});  // canopy
  b.Slot(0).Tint(body).TaperedBox({0, 2.35f, -3.2f}, {0.45f, 0.5f, 3.6f}, {0.6f, 0.9f});   // tail boom
  b.Slot(0).Tint(body * 1.2f).Box({0, 3.0f, -4.9f}, {0.1f, 1.3f, 0.8f}, {-15, 0, 0});     // fin
  b.Slot(0).Tint(body).Box({0, 2.45f, -4.6f}, {1.6f, 0.08f, 0.5f});                       // tail plane
  b.Slot(1).Cylinder({0, 3.0f, 0.2f}, 0.28f, 0.4f, 8, {0, 0, 0});                          // mast
  // sx is both side and distance, and multiples of it mirror everything: the wings sit at 1.09 and
  // the pods at 1.2 from the middle, and the struts lean 15 degrees, feet outward.
  for (float sx : {-0.75f, 0.75f}) {
    b.Slot(1).Box({sx, 0.95f, 0.3f}, {0.08f, 0.08f, 3.2f});  // skids
    b.Slot(1).Box({sx, 1.2f, 1.0f}, {0.06f, 0.5f, 0.06f}, {0, 0, sx * 20});
    b.Slot(1).Box({sx, 1.2f, -0.5f}, {0.06f, 0.5f, 0.06f}, {0, 0, sx * 20});
    b.Slot(0).Tint(body * 0.8f).Box({sx * 1.45f, 1.8f, 0.6f}, {0.9f, 0.08f, 0.5f});  // stub wings
    b.Slot(1).Cylinder({sx * 1.6f, 1.65f, 0.7f}, 0.16f, 1.1f, 8, {90, 0, 0});          // rocket pods
  }
  b.Slot(3).Tint(vec3(1, 0.1f, 0.05f)).Box({0, 1.25f, 1.6f}, {0.15f, 0.1f, 0.15f});
  auto& r = kit.On(rotor);
  // Each box runs through the hub and makes two blades, so four boxes at 20, 65, 110 and 155
  // degrees look like eight blades, 45 degrees apart.
  for (int k = 0; k < 4; ++k) r.Slot(1).Box({0, 3.32f, 0.2f}, {0.28f, 0.04f, 10.5f}, {0, 45.0f * static_cast<float>(k) + 20, 0});
  auto& tr = kit.On(tailRotor);
  // Two crossed boxes give four blades. Their centre repeats the part's pivot; if the two
  // differed, the rotor would wobble.
  for (int k = 0; k < 2; ++k) tr.Slot(1).Box({0.25f, 2.7f, -5.6f}, {0.04f, 1.4f, 0.15f}, {90.0f * static_cast<float>(k), 0, 0});
  return kit.Build("Helicopter", MachineMaterials(), parent).root;
}

ss::GameObject* BuildEnemyVehicle(ss::Transform* parent) {
  const vec3 paint(0.18f, 0.18f, 0.2f), red(0.7f, 0.08f, 0.06f);
  ModelKit kit;
  int hull = kit.AddPart("Body", {0, 0.9f, 0});
  int turret = kit.AddPart("Turret", {0, 1.9f, -0.6f}, hull);
  int wheels[4];
  // Used both as pivots and as wheel centres, so that each wheel turns about its own axle. The
  // height equals the 0.48 radius passed to Wheel, which puts the tyres on y = 0.
  const vec3 wp[4] = {{-0.95f, 0.48f, 1.35f}, {0.95f, 0.48f, 1.35f}, {-0.95f, 0.48f, -1.3f}, {0.95f, 0.48f, -1.3f}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) wheels[i] = kit.AddPart(names[i], wp[i], hull);
  auto& b = kit.On(hull);
  b.Slot(0).Tint(paint).TaperedBox({0, 0.95f, 0.1f}, {2.0f, 0.8f, 4.4f}, {0.95f, 0.95f});
  b.Slot(0).Tint(paint).TaperedBox({0, 1.6f, 0.35f}, {1.8f, 0.55f, 1.5f}, {0.85f, 0.7f}, {0, -0.15f});
  b.Slot(2).Box({0, 1.65f, 1.12f}, {1.5f, 0.4f, 0.05f}, {-20, 0, 0});
  // Wider and longer than the hull box by 0.02, so that the stripe's sides do not coincide with
  // it.
  b.Slot(0).Tint(red).Box({0, 1.36f, 0.1f}, {2.02f, 0.1f, 4.42f});  // stripe
  b.Slot(1).Box({0, 0.7f, 2.35f}, {2.1f, 0.35f, 0.3f});            // ram bar
  b.Slot(3).Tint(vec3(1, 0.9f, 0.7f)).Box({-0.7f, 1.05f, 2.3f}, {0.3f, 0.14f, 0.05f});
  b.Slot(3).Box({0.7f, 1.05f, 2.3f}, {0.3f, 0.14f, 0.05f});
  b.Slot(3).Tint(vec3(1, 0.1f, 0.05f)).Box({-0.7f, 1.05f, -2.12f}, {0.3f, 0.14f, 0.05f});
  b.Slot(3).Box({0.7f, 1.05f, -2.12f}, {0.3f, 0.14f, 0.05f});
  auto& t = kit.On(turret);
  t.Slot(1).Cylinder({0, 1.5f, -0.6f}, 0.1f, 0.5f, 6, {0, 0, 0});
  t.Slot(0).Tint(paint * 1.3f).Box({0, 1.9f, -0.6f}, {0.4f, 0.3f, 0.6f});
  t.Slot(1).Cylinder({0, 1.95f, 0.3f}, 0.06f, 1.3f, 6, {90, 0, 0});
  t.Slot(0).Tint(red).Box({0, 2.05f, -0.35f}, {0.8f, 0.45f, 0.06f});
  for (int i = 0; i < 4; ++i) Wheel(kit.On(wheels[i]), wp[i], 0.48f, 0.4f);
  return kit.Build("Enemy vehicle", MachineMaterials(), parent).root;
}

// Must agree with the modulo and with the shape and name tables in BuildTrafficCar.
int TrafficKinds() { return 5; }

// The variant alone decides kind and colour, so the same number gives the same car again. Sizes
// come from one row of the shape table, and body, cabin, lights and wheels are all placed from
// that row.
ss::GameObject* BuildTrafficCar(int variant, ss::Transform* parent) {
  static const vec3 colors[] = {{0.8f, 0.1f, 0.1f}, {0.15f, 0.35f, 0.75f}, {0.9f, 0.9f, 0.9f}, {0.15f, 0.15f, 0.17f},
                                {0.3f, 0.6f, 0.3f},  {0.85f, 0.55f, 0.15f}, {0.55f, 0.57f, 0.62f}};
  // The sign is dropped: -7 and 7 give the same car.
  unsigned v = static_cast<unsigned>(variant < 0 ? -variant : variant);
  int kind = static_cast<int>(v % 5);
  // Within one kind, v grows by 5 and this sum by 6, so the kind goes through all seven colours
  // before repeating. Variant 7 is a van with colour (1 + 7) % 7 = 1, and variant 12 a van with
  // colour 0. Kind 3 ignores the table and is yellow.
  vec3 paint = kind == 3 ? vec3(1.0f, 0.8f, 0.05f) : colors[(v / 5 + v) % 7];
  // Proportions by kind: length, width, body height, roof height, cabin start and end, wheel radius.
  struct Shape {
    float L, W, body, roof, cabF, cabB, wheel;
  };
  // Rows are in the order of the kind number, as are the names below.
  static const Shape shapes[5] = {{4.3f, 1.8f, 0.85f, 1.4f, 0.6f, -1.2f, 0.33f},
                                  {3.7f, 1.7f, 0.85f, 1.45f, 0.5f, -1.5f, 0.32f},
                                  {4.8f, 1.95f, 1.0f, 2.2f, 1.6f, -2.3f, 0.36f},
                                  {4.4f, 1.8f, 0.85f, 1.42f, 0.6f, -1.2f, 0.33f},
                                  {10.0f, 2.5f, 1.1f, 3.0f, 4.8f, -4.9f, 0.5f}};
  const Shape& s = shapes[kind];
  static const char* kinds[5] = {"Sedan", "Hatchback", "Van", "Taxi", "Bus"};
  ModelKit kit;
  int body = kit.AddPart("Body", {0, 0, 0});
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Leaves 0.45 of body beyond the tyre at each end. For the sedan that is 2.15 - 0.33 - 0.45 =
  // 1.37 from the middle.
  float axF = s.L / 2 - s.wheel - 0.45f, axR = -s.L / 2 + s.wheel + 0.45f;
  // The axle height is the wheel radius, so the tyres touch the ground whatever the kind. The 0.15
  // inset keeps a 0.26 wide tyre within the body's width.
  vec3 wp[4] = {{-s.W / 2 + 0.15f, s.wheel, axF}, {s.W / 2 - 0.15f, s.wheel, axF}, {-s.W / 2 + 0.15f, s.wheel, axR}, {s.W / 2 - 0.15f, s.wheel, axR}};
  int wheels[4];
  for (int i = 0; i < 4; ++i) wheels[i] = kit.AddPart(names[i], wp[i], body);
  auto& b = kit.On(body);
  // The body starts a little below the axle, at 0.297 for the sedan, so it covers the upper part
  // of the wheels.
  float low = s.wheel * 0.9f;
  b.Slot(0).Tint(paint).TaperedBox({0, (low + s.body) / 2, 0}, {s.W, s.body - low, s.L}, {0.97f, 0.97f});
  float cabLen = s.cabF - s.cabB;
  float cabZ = (s.cabF + s.cabB) / 2;
  if (kind >= 2) {
    // Vans and buses: a painted box with a band of windows round it.
    b.Slot(0).Tint(paint).Box({0, (s.body + s.roof) / 2, cabZ}, {s.W - 0.04f, s.roof - s.body, cabLen});
    // The band starts 35% of the way up from body to roof and ends 0.18 below the roof; for the
    // van that is 1.42 to 2.02.
    float band0 = s.body + (s.roof - s.body) * 0.35f, band1 = s.roof - 0.18f;
    // Stands 0.03 out of the painted box on each side, and stops 0.25 short of both ends so that
    // painted corners remain.
    b.Slot(2).Box({0, (band0 + band1) / 2, cabZ}, {s.W + 0.02f, band1 - band0, cabLen - 0.5f});
    // The windscreen is 0.2 taller but centred 0.1 lower, so its top stays level with the band and
    // only the bottom edge drops.
    b.Slot(2).Box({0, (band0 + band1) / 2 - 0.1f, s.cabF}, {s.W - 0.3f, band1 - band0 + 0.2f, 0.06f});
    b.Slot(0).Tint(vec3(0.95f)).Box({0, s.roof - 0.03f, cabZ}, {s.W - 0.2f, 0.08f, cabLen - 0.4f});
  } else {
    b.Slot(2).TaperedBox({0, (s.body + s.roof) / 2, cabZ}, {s.W - 0.15f, s.roof - s.body, cabLen}, {0.85f, 0.7f}, {0, -0.1f});
    // The cabin itself is glass; this panel over 68% of its length makes the painted roof.
    b.Slot(0).Tint(paint).Box({0, s.roof - 0.03f, cabZ - 0.1f}, {s.W - 0.35f, 0.07f, cabLen * 0.68f});
  }
  if (kind == 3) b.Slot(3).Tint(vec3(1, 0.85f, 0.3f)).Box({0, s.roof + 0.12f, -0.3f}, {0.6f, 0.16f, 0.25f});  // taxi sign
  b.Slot(1).Box({0, low + 0.15f, s.L / 2}, {s.W + 0.04f, 0.25f, 0.12f});
  b.Slot(1).Box({0, low + 0.15f, -s.L / 2}, {s.W + 0.04f, 0.25f, 0.12f});
  for (float sx : {-1.0f, 1.0f}) {
    b.Slot(3).Tint(vec3(1, 0.95f, 0.8f)).Box({sx * (s.W / 2 - 0.3f), s.body - 0.15f, s.L / 2 + 0.01f}, {0.35f, 0.12f, 0.04f});
    b.Slot(3).Tint(vec3(1, 0.1f, 0.05f)).Box({sx * (s.W / 2 - 0.3f), s.body - 0.15f, -s.L / 2 - 0.01f}, {0.3f, 0.12f, 0.04f});
  }
  for (int i = 0; i < 4; ++i) Wheel(kit.On(wheels[i]), wp[i], s.wheel, 0.26f);
  return kit.Build(kinds[kind], MachineMaterials(), parent).root;
}

// Uses its own two materials, so here slot 0 is stripes and slot 1 is glow, unlike the machines
// above. The arrow is a separate part pivoted above the crossbar and can move without the gate.
ss::GameObject* BuildCheckpoint(ss::Transform* parent) {
  ModelKit kit;
  int gate = kit.AddPart("Gate", {0, 0, 0});
  int arrow = kit.AddPart("Arrow", {0, 4.6f, 0}, gate);
  auto& g = kit.On(gate);
  for (float sx : {-4.2f, 4.2f}) {
    g.Slot(0).Tint(vec3(1)).Box({sx, 2.0f, 0}, {0.5f, 4.0f, 0.5f});
    // Wider than the post but much thinner, so it shows as a narrow glowing line on the post's two
    // sides.
    g.Slot(1).Tint(vec3(0.2f, 0.9f, 1.0f)).Box({sx, 2.0f, 0}, {0.56f, 3.6f, 0.12f});
  }
  g.Slot(0).Box({0, 4.1f, 0}, {8.9f, 0.6f, 0.5f});
  // Set on the +z face of the bar, so this strip glows toward one side only.
  g.Slot(1).Tint(vec3(0.2f, 0.9f, 1.0f)).Box({0, 4.1f, 0.26f}, {8.0f, 0.2f, 0.04f});
  // The line on the road.
  for (int k = 0; k < 8; ++k)
    g.Slot(1).Tint(vec3(0.2f, 0.9f, 1.0f)).Box({-3.5f + static_cast<float>(k), 0.02f, 0}, {0.6f, 0.03f, 0.4f});
  auto& a = kit.On(arrow);
  a.Slot(1).Tint(vec3(1.0f, 0.75f, 0.1f)).Cone({0, 5.5f, 0}, 0.5f, 0.9f, 4, {180, 45, 0});  // pointing down
  return kit.Build("Checkpoint", {Textured("checkpoint stripes", Stripes(), {1, 1, 1}, 0.4f), Glow("checkpoint glow", {1, 1, 1}, 1.6f)}, parent)
      .root;
}

}  // namespace look
