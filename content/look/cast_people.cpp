// Soldiers, civilians and the raptor.
#include <array>

#include "content/look/cast.h"
#include "content/look/materials.h"
#include "content/look/model_kit.h"
#include "content/look/textures.h"
#include "platform/engine/game_object.h"

namespace look {

namespace {

using glm::vec3;

// The defaults are the reference build: at height 1.8 and girth 1 the model's numbers apply
// unscaled.
struct Person {
  vec3 shirt, pants, skin, hair, shoes;
  float height = 1.8f, girth = 1.0f;
  bool helmet = false, rifle = false, vest = false;
};

// Slots: 0 clothes (tinted per vertex), 1 skin, 2 gear.
ss::GameObject* BuildPerson(const std::string& name, const Person& p, ss::MaterialList materials, ss::Transform* parent) {
  // Heights are multiplied by h and widths by g, so a person 1.65 tall has h = 0.917. The head and
  // shoes keep their size; only the head's position moves.
  const float h = p.height / 1.8f, g = p.girth;
  ModelKit kit;
  int hips = kit.AddPart("Hips", {0, 0.95f * h, 0});
  // Torso and legs hang from the hips, and head and arms from the torso, so bending the torso
  // leaves the legs standing. Arm and leg pivots lie at shoulder and hip height, where the limbs
  // should swing.
  int torso = kit.AddPart("Torso", {0, 1.05f * h, 0}, hips);
  int head = kit.AddPart("Head", {0, 1.55f * h, 0}, torso);
  int armL = kit.AddPart("ArmL", {-0.25f * g, 1.45f * h, 0}, torso);
  int armR = kit.AddPart("ArmR", {0.25f * g, 1.45f * h, 0}, torso);
  int legL = kit.AddPart("LegL", {-0.1f * g, 0.95f * h, 0}, hips);
  int legR = kit.AddPart("LegR", {0.1f * g, 0.95f * h, 0}, hips);

  kit.On(hips).Slot(0).Tint(p.pants).Box({0, 0.95f * h, 0}, {0.36f * g, 0.16f * h, 0.22f});
  auto& b = kit.On(torso);
  // The top is 1.12 times as wide as the bottom, which gives the shoulders.
  b.Slot(0).Tint(p.shirt).TaperedBox({0, 1.27f * h, 0}, {0.4f * g, 0.44f * h, 0.24f}, {1.12f, 1.05f});
  if (p.vest) b.Slot(2).Tint(vec3(0.3f, 0.32f, 0.22f)).Box({0, 1.3f * h, 0.01f}, {0.42f * g, 0.3f * h, 0.27f});
  auto& hb = kit.On(head);
  hb.Slot(1).Tint(p.skin).Box({0, 1.64f * h, 0}, {0.2f, 0.24f, 0.22f});
  hb.Slot(1).Tint(p.skin * 0.9f).Box({0, 1.5f * h, 0}, {0.09f, 0.08f, 0.09f});  // neck
  if (p.helmet) {
    hb.Slot(2).Tint(vec3(0.32f, 0.36f, 0.24f)).TaperedBox({0, 1.78f * h, 0}, {0.27f, 0.12f, 0.29f}, {0.75f, 0.75f});
  } else {
    hb.Slot(0).Tint(p.hair).Box({0, 1.77f * h, -0.02f}, {0.22f, 0.06f, 0.24f});
  }
  hb.Slot(2).Tint(vec3(0.05f)).Box({0, 1.66f * h, 0.11f}, {0.14f, 0.03f, 0.01f});  // eyes
  // Both sides are built by one pass each, with sx mirroring the x positions; side 0 is the left,
  // at negative x.
  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    auto& a = kit.On(side == 0 ? armL : armR);
    a.Slot(0).Tint(p.shirt).Box({sx * 0.27f * g, 1.3f * h, 0}, {0.11f, 0.34f * h, 0.12f});
    a.Slot(1).Tint(p.skin).Box({sx * 0.27f * g, 1.04f * h, 0.01f}, {0.09f, 0.22f * h, 0.1f});
    auto& l = kit.On(side == 0 ? legL : legR);
    l.Slot(0).Tint(p.pants).Box({sx * 0.1f * g, 0.5f * h, 0}, {0.15f, 0.82f * h, 0.17f});
    // Height and thickness are not scaled, so the soles stay on y = 0 for every body height.
    l.Slot(2).Tint(p.shoes).Box({sx * 0.1f * g, 0.05f, 0.04f}, {0.15f, 0.1f, 0.27f});
  }
  if (p.rifle) {
    // A child of the right arm, so it follows that arm's pose and animation. As the last part
    // added, it leaves the other part numbers the same with or without a rifle.
    int rifle = kit.AddPart("Rifle", {0.27f * g, 1.05f * h, 0.1f}, armR);
    auto& r = kit.On(rifle);
    r.Slot(2).Tint(vec3(0.12f)).Box({0.2f * g, 1.12f * h, 0.28f}, {0.06f, 0.1f, 0.7f});
    r.Slot(2).Tint(vec3(0.08f)).Box({0.2f * g, 1.04f * h, 0.22f}, {0.05f, 0.14f, 0.08f});
    r.Slot(2).Tint(vec3(0.3f, 0.2f, 0.1f)).Box({0.2f * g, 1.1f * h, -0.04f}, {0.06f, 0.12f, 0.2f});
  }
  auto built = kit.Build(name, std::move(materials), parent);
  // The pose is set after Build because only then do the parts have transforms to turn. The arms
  // are modelled hanging down, and a negative turn about x swings them forward to +z.
  if (p.rifle) {
    // Holding the rifle forward, ready.
    built.parts[static_cast<size_t>(armR)]->SetLocalEulerAngles({-55, 0, 0});
    built.parts[static_cast<size_t>(armL)]->SetLocalEulerAngles({-60, 25, 0});
  }
  return built.root;
}

ss::MaterialList PeopleMaterials(bool camo) {
  static auto plain = ss::MaterialList{Paint("clothes", {1, 1, 1}, 0.15f), Paint("skin", {1, 1, 1}, 0.3f), Paint("gear", {1, 1, 1}, 0.4f)};
  // Takes skin and gear from the plain list, so both kinds of people use the same entries there,
  // and plain has to be initialised first. Only slot 0 differs.
  static auto army = ss::MaterialList{Textured("camouflage", Camouflage(), {1.15f, 1.15f, 1.15f}, 0.1f), plain[1], plain[2]};
  return camo ? army : plain;
}

}  // namespace

ss::GameObject* BuildSoldier(ss::Transform* parent) {
  // Shirt and trousers are white and light grey because the tint goes over the camouflage texture,
  // and a strong colour would hide the pattern. Height and girth keep their defaults.
  Person p{{1, 1, 1}, {0.85f, 0.85f, 0.85f}, {0.80f, 0.62f, 0.48f}, {0.1f, 0.08f, 0.06f}, {0.12f, 0.1f, 0.08f}};
  p.helmet = p.rifle = p.vest = true;
  return BuildPerson("Soldier", p, PeopleMaterials(true), parent);
}

// Looks depend on the number alone, so a variant is repeatable; a negative one looks like its
// positive twin.
ss::GameObject* BuildCivilian(int variant, ss::Transform* parent) {
  static const vec3 shirts[] = {{0.85f, 0.25f, 0.2f}, {0.2f, 0.45f, 0.85f}, {0.95f, 0.8f, 0.25f}, {0.3f, 0.7f, 0.4f}, {0.9f, 0.9f, 0.9f}, {0.6f, 0.3f, 0.7f}};
  static const vec3 pants[] = {{0.2f, 0.25f, 0.4f}, {0.15f, 0.15f, 0.17f}, {0.55f, 0.45f, 0.3f}, {0.3f, 0.3f, 0.35f}};
  static const vec3 skins[] = {{0.95f, 0.78f, 0.64f}, {0.78f, 0.57f, 0.42f}, {0.55f, 0.38f, 0.26f}, {0.36f, 0.25f, 0.18f}};
  static const vec3 hair[] = {{0.1f, 0.07f, 0.05f}, {0.45f, 0.3f, 0.15f}, {0.85f, 0.7f, 0.4f}, {0.6f, 0.6f, 0.6f}};
  unsigned v = static_cast<unsigned>(variant < 0 ? -variant : variant);
  // The different divisors make the features change at different rates, so neighbours do not share
  // a whole outfit. Variant 7 takes shirt 1, trousers 3, skin 2 and, from 49 / 5 = 9, hair 1.
  Person p{shirts[v % 6], pants[(v / 2) % 4], skins[(v / 3) % 4], hair[(v * 7 / 5) % 4], {0.1f, 0.1f, 0.1f}};
  // Gives heights from 1.65 to 1.85 in five steps; the girth below runs from 0.95 to 1.05 in
  // three.
  p.height = 1.65f + 0.05f * static_cast<float>(v % 5);
  p.girth = 0.95f + 0.05f * static_cast<float>(v % 3);
  return BuildPerson("Civilian", p, PeopleMaterials(false), parent);
}

// Neck, head and jaw form one chain, and tail and tip another, so turning the neck carries the
// head while the jaw can still open by itself. There is a single material, and all the colours
// come from tints.
ss::GameObject* BuildRaptor(ss::Transform* parent) {
  const vec3 hide(0.42f, 0.55f, 0.25f), belly(0.78f, 0.74f, 0.55f), stripe(0.25f, 0.3f, 0.15f);
  ModelKit kit;
  int body = kit.AddPart("Body", {0, 1.3f, 0});
  int neck = kit.AddPart("Neck", {0, 1.55f, 0.55f}, body);
  int head = kit.AddPart("Head", {0, 2.05f, 0.85f}, neck);
  int jaw = kit.AddPart("Jaw", {0, 1.98f, 0.9f}, head);
  int tail = kit.AddPart("Tail", {0, 1.35f, -0.6f}, body);
  // The pivot sits just inside the rear end of the tail, which reaches back to -1.65, so the joint
  // stays closed when the tip bends.
  int tip = kit.AddPart("TailTip", {0, 1.3f, -1.6f}, tail);
  int legL = kit.AddPart("LegL", {-0.28f, 1.25f, -0.1f}, body);
  int legR = kit.AddPart("LegR", {0.28f, 1.25f, -0.1f}, body);
  int armL = kit.AddPart("ArmL", {-0.25f, 1.35f, 0.5f}, body);
  int armR = kit.AddPart("ArmR", {0.25f, 1.35f, 0.5f}, body);
  auto& b = kit.On(body);
  b.Slot(0).Tint(hide).TaperedBox({0, 1.35f, 0}, {0.7f, 0.65f, 1.3f}, {0.8f, 0.85f});
  b.Slot(0).Tint(belly).Box({0, 1.08f, 0.05f}, {0.5f, 0.12f, 1.0f});
  // The stripes lie at z -0.35, -0.03 and 0.29, and rise slightly above the back, whose top is at
  // 1.675.
  for (int k = 0; k < 3; ++k) b.Slot(0).Tint(stripe).Box({0, 1.69f, -0.35f + 0.32f * static_cast<float>(k)}, {0.5f, 0.04f, 0.12f});
  kit.On(neck).Slot(0).Tint(hide).TaperedBox({0, 1.8f, 0.72f}, {0.34f, 0.65f, 0.34f}, {0.8f, 0.8f}, {0, 0.1f}, {25, 0, 0});
  auto& hd = kit.On(head);
  hd.Slot(0).Tint(hide).TaperedBox({0, 2.12f, 1.05f}, {0.36f, 0.28f, 0.62f}, {0.8f, 0.7f});
  hd.Slot(0).Tint(vec3(1.0f, 0.85f, 0.1f)).Box({-0.17f, 2.18f, 0.95f}, {0.04f, 0.06f, 0.08f});  // eyes
  hd.Slot(0).Tint(vec3(1.0f, 0.85f, 0.1f)).Box({0.17f, 2.18f, 0.95f}, {0.04f, 0.06f, 0.08f});
  auto& j = kit.On(jaw);
  j.Slot(0).Tint(belly).TaperedBox({0, 1.94f, 1.12f}, {0.3f, 0.1f, 0.55f}, {0.8f, 0.8f});
  // The teeth belong to the jaw part, so they move with it when the mouth opens.
  for (int k = 0; k < 4; ++k)
    j.Slot(0).Tint(vec3(0.95f)).Box({0, 2.0f, 0.95f + 0.12f * static_cast<float>(k)}, {0.28f, 0.05f, 0.03f});  // teeth
  kit.On(tail).Slot(0).Tint(hide).TaperedBox({0, 1.35f, -1.1f}, {0.45f, 0.42f, 1.1f}, {0.6f, 0.6f}, {0, 0});
  kit.On(tip).Slot(0).Tint(stripe).TaperedBox({0, 1.3f, -2.1f}, {0.25f, 0.24f, 1.0f}, {0.3f, 0.3f});
  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    auto& l = kit.On(side == 0 ? legL : legR);
    l.Slot(0).Tint(hide).TaperedBox({sx * 0.3f, 1.0f, -0.05f}, {0.26f, 0.6f, 0.45f}, {1.1f, 1.2f});
    l.Slot(0).Tint(hide).Box({sx * 0.3f, 0.45f, -0.18f}, {0.14f, 0.6f, 0.16f}, {-15, 0, 0});
    // The foot is 0.12 high and centred at 0.06, which puts its sole on y = 0.
    l.Slot(0).Tint(stripe).Box({sx * 0.3f, 0.06f, 0.05f}, {0.2f, 0.12f, 0.42f});
    auto& a = kit.On(side == 0 ? armL : armR);
    a.Slot(0).Tint(hide).Box({sx * 0.25f, 1.2f, 0.62f}, {0.08f, 0.3f, 0.1f}, {30, 0, 0});
  }
  return kit.Build("Raptor", {Paint("raptor hide", {1, 1, 1}, 0.35f)}, parent).root;
}

}  // namespace look
