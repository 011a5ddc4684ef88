/*
 * Builds a vehicle that can stand as a car, a robot or a flyer, out of numbered parts. A Style
 * gives the car's measures and a Skeleton the robot's joints; the Build functions author shapes at
 * the place where each part rests and record that point in Builders::rest. SetPlaces reads those
 * points to give each part a place per pose, so it must run after the shapes are built. BuildPair
 * ties this together with six skinned renderers that share one list of transforms, and DressPair
 * puts the materials on.
 */
#include "content/look/pair_model.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderer.h"

namespace look {

// Indexed by part number, so the order must match the part constants; BuildPair names each
// transform from it.
const char* const kPairPartNames[kPairPartCount] = {
    "Chassis", "Hood",     "Cabin",    "Trunk",     "DoorL",     "DoorR",    "FenderFL", "FenderFR",
    "FenderRL", "FenderRR", "WheelFL",  "WheelFR",   "WheelRL",   "WheelRR",  "BumperF",  "BumperR",
    "Torso",   "Head",     "UpperArmL", "UpperArmR", "ForearmL", "ForearmR", "ThighL",   "ThighR",
    "ShinL",   "ShinR",    "FootL",    "FootR",     "WingL",     "WingR",    "Jets",     "Gun"};
const char* const kPairNames[3] = {"Limousine", "Sports car", "Truck"};

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Material slots of each renderer (see skins.h).
enum ShellSlot { kPaint = 0, kTrim = 1, kGlass = 2, kLights = 3, kChrome = 4 };
// These numbers index the material lists that DressPair hands over, so a change of order here
// needs the same change in the skins.
enum FrameSlot { kFramePaint = 0, kMech = 1 };

const vec3 kHeadlight{1.0f, 0.96f, 0.82f};
const vec3 kTaillight{1.0f, 0.08f, 0.06f};
const vec3 kWhite{1, 1, 1};

// Filled by position in StyleFor, so a field added or moved here means reordering all three lists
// there. z grows towards the nose, and y is 0 at the ground, where the wheels stand.
struct Style {
  float L, W;                 // length, width
  float ride;                 // underside of the chassis
  float bodyH;                // top of the lower body
  float roofH;                // top of the roof
  float wheelR, wheelW;
  float axleF, axleR;         // z of the axles
  float hoodEnd;              // z where the windshield meets the hood
  float cabinBack;            // z where the rear window meets the trunk
  float roofFront, roofBack;  // z extent of the roof
  int pillars;                // extra pillars along the side glass
  bool spoiler;
  bool truck;
  float s;                    // robot size
  float wingSpan;
};

// Any number other than 1 or 2 gives the limousine.
Style StyleFor(int pair) {
  switch (pair) {
    case 1:  // sports car: low, wide, a wing on the back
      return {4.4f, 1.9f, 0.16f, 0.80f, 1.20f, 0.36f, 0.30f, 1.38f, -1.30f, 0.50f, -1.05f, 0.0f, -0.70f, 0, true, false, 1.0f, 2.2f};
    case 2:  // truck: tall cab over the front axle and a cargo box
      return {6.4f, 2.4f, 0.38f, 1.30f, 2.95f, 0.55f, 0.42f, 2.25f, -2.0f, 2.45f, 1.05f, 2.35f, 1.15f, 0, false, true, 1.3f, 3.0f};
    default:  // limousine: long, stately, three side windows
      return {6.0f, 2.0f, 0.20f, 0.92f, 1.50f, 0.38f, 0.30f, 2.05f, -2.0f, 1.20f, -1.75f, 0.80f, -1.35f, 2, false, false, 1.12f, 2.6f};
  }
}

// Robot skeleton points for a robot of size s.
struct Skeleton {
  float s, hipX, shoulderX;
  float footY, kneeY, hipY, torsoY, shoulderY, elbowY, headY;
};

// Scales a set of joint positions by s, again filled by position. The limousine's 1.12 puts its
// hips at 1.70 and its head at 3.49.
Skeleton SkeletonFor(const Style& st) {
  float s = st.s;
  return {s, 0.34f * s, 0.98f * s, 0.13f * s, 0.88f * s, 1.52f * s, 2.05f * s, 2.74f * s, 2.08f * s, 3.12f * s};
}

class Builders {
 public:
  // Six meshes with one part numbering, so a number means the same transform in each. `rest` is
  // filled through On and read by SetPlaces; a part that is never passed to On keeps a rest point
  // of zero.
  ss::MeshBuilder shell, frame, head, wings, jets, gun;
  std::array<vec3, kPairPartCount> rest{};

  // Shapes after this go into `part`, authored in the space whose origin
  // becomes the part's pivot at `restPoint`.
  ss::MeshBuilder& On(ss::MeshBuilder& b, int part, vec3 restPoint) {
    rest[static_cast<size_t>(part)] = restPoint;
    // Subtracting the rest point makes the part turn and scale about it. The sports car's left
    // front wheel is authored round (-0.78, 0.36, 1.38), is stored round the origin, and returns
    // when its transform is put at that point.
    b.Part(part).Place(glm::translate(glm::mat4(1), -restPoint)).Tint(kWhite);
    return b;
  }
};

// The axle runs along x. The layers are wider than the tyre by 0.02, 0.03 and 0.05, so hub, spokes
// and cap show outside it instead of sharing its face.
void Wheel(ss::MeshBuilder& b, vec3 c, float r, float w) {
  b.Slot(kTrim).Tint(kWhite).Cylinder(c, r, w, 14);
  b.Slot(kChrome).Cylinder(c, r * 0.62f, w + 0.02f, 10);
  b.Slot(kTrim).Cylinder(c, r * 0.2f, w + 0.05f, 6);
  for (int k = 0; k < 3; ++k)  // spokes, so a turning wheel reads as turning
    b.Slot(kTrim).Box(c, {w + 0.03f, r * 1.1f, r * 0.1f}, {60.0f * static_cast<float>(k), 0, 0});
}

void BuildShell(Builders& B, const Style& st) {
  const float hw = st.W / 2, hl = st.L / 2;
  // Bottom of the painted body. The sports car has low 0.28 and top 0.80, so its panels are 0.52
  // high, centred at 0.54.
  const float low = st.ride + 0.12f;
  const float midY = (low + st.bodyH) / 2, bodyT = st.bodyH - low;
  auto& b = B.shell;

  // Chassis: the floor and the tub under the cabin.
  B.On(b, kChassis, {0, st.ride + 0.2f, 0});
  b.Slot(kTrim).Box({0, st.ride + 0.1f, 0}, {st.W - 0.25f, 0.2f, st.L - 0.5f});
  b.Slot(kPaint).Box({0, midY, (st.hoodEnd + st.cabinBack) / 2}, {st.W - 0.24f, bodyT, st.hoodEnd - st.cabinBack});

  // Hood, sloping down to the nose.
  float hoodFront = hl - 0.2f, hoodLen = hoodFront - st.hoodEnd;
  B.On(b, kHood, {0, midY, st.hoodEnd + hoodLen / 2});
  b.Slot(kPaint).Wedge({0, midY, st.hoodEnd + hoodLen / 2}, {st.W - 0.46f, bodyT, hoodLen}, st.truck ? 0.95f : 0.8f);
  if (!st.truck) b.Slot(kTrim).Box({0, st.bodyH - 0.01f, st.hoodEnd + hoodLen * 0.55f}, {0.5f, 0.03f, hoodLen * 0.5f});

  // Trunk, or the truck's cargo box.
  float trunkBack = -hl + 0.2f, trunkLen = st.cabinBack - trunkBack;
  if (st.truck) {
    float boxTop = st.roofH - 0.2f, boxBack = -hl + 0.15f, boxLen = st.cabinBack - 0.1f - boxBack;
    B.On(b, kTrunk, {0, (low + boxTop) / 2, boxBack + boxLen / 2});
    b.Slot(kPaint).Box({0, (low + boxTop) / 2, boxBack + boxLen / 2}, {st.W - 0.1f, boxTop - low, boxLen});
    // They stand 0.04 proud of each side. Steps of 0.22 of the length put them from 0.3 to 3.82 on
    // a box 4 long.
    for (int k = 0; k < 5; ++k)  // ribs
      b.Slot(kChrome).Box({0, (low + boxTop) / 2, boxBack + 0.3f + boxLen * 0.22f * static_cast<float>(k)},
                          {st.W - 0.02f, boxTop - low - 0.1f, 0.08f});
    b.Slot(kTrim).Box({0, boxTop + 0.03f, boxBack + boxLen / 2}, {st.W - 0.3f, 0.06f, boxLen - 0.3f});
  } else {
    B.On(b, kTrunk, {0, midY, trunkBack + trunkLen / 2});
    b.Slot(kPaint).TaperedBox({0, midY, trunkBack + trunkLen / 2}, {st.W - 0.46f, bodyT, trunkLen}, {1, 0.92f}, {0, 0.03f});
    if (st.spoiler) {
      float z = trunkBack + 0.25f;
      b.Slot(kTrim).Box({-0.55f, st.bodyH + 0.12f, z}, {0.06f, 0.26f, 0.16f});
      b.Slot(kTrim).Box({0.55f, st.bodyH + 0.12f, z}, {0.06f, 0.26f, 0.16f});
      b.Slot(kPaint).Wedge({0, st.bodyH + 0.27f, z - 0.02f}, {st.W - 0.3f, 0.06f, 0.42f}, 0.5f);
    }
  }

  // The cabin: glass with a painted roof; the truck's cab is painted with a
  // band of glass.
  float cabLen = st.hoodEnd - st.cabinBack;
  float roofLen = st.roofFront - st.roofBack;
  float cabZ = (st.hoodEnd + st.cabinBack) / 2;
  float topZ = (st.roofFront + st.roofBack) / 2;
  float cabH = st.roofH - st.bodyH;
  B.On(b, kCabin, {0, st.bodyH + cabH / 2, cabZ});
  if (st.truck) {
    // Paint up to here, glass above: the truck's 2.95 roof gives 2.20.
    float bandLow = st.roofH - 0.75f;
    b.Slot(kPaint).Box({0, (st.bodyH + bandLow) / 2, cabZ}, {st.W - 0.1f, bandLow - st.bodyH, cabLen});
    b.Slot(kGlass).TaperedBox({0, (bandLow + st.roofH - 0.08f) / 2, cabZ - 0.05f}, {st.W - 0.16f, st.roofH - 0.08f - bandLow, cabLen - 0.05f},
                              {0.97f, 0.9f}, {0, -0.05f});
    b.Slot(kPaint).Box({0, st.roofH - 0.04f, cabZ - 0.05f}, {st.W - 0.08f, 0.1f, cabLen - 0.1f});
    // The tint stays on the builder, so the second lamp is amber too, until it is set back to
    // white.
    b.Slot(kLights).Tint(vec3(1.0f, 0.6f, 0.1f)).Box({-0.6f, st.roofH + 0.04f, st.hoodEnd - 0.25f}, {0.2f, 0.07f, 0.1f});
    b.Slot(kLights).Box({0.6f, st.roofH + 0.04f, st.hoodEnd - 0.25f}, {0.2f, 0.07f, 0.1f});
    b.Tint(kWhite);
  } else {
    // Shrinks the glass towards the roof's outline; for the limousine the top is 0.85 as wide and
    // 0.73 as long as the base. The offset then slides it over the roof's centre: 0 for the
    // limousine, -0.075 for the sports car.
    vec2 topScale((st.W - 0.55f) / (st.W - 0.3f), roofLen / cabLen);
    b.Slot(kGlass).TaperedBox({0, st.bodyH + (cabH - 0.06f) / 2, cabZ}, {st.W - 0.3f, cabH - 0.06f, cabLen}, topScale,
                              {0, topZ - cabZ});
    b.Slot(kPaint).Box({0, st.roofH - 0.03f, topZ}, {st.W - 0.5f, 0.07f, roofLen + 0.06f});
    // Pillars between the side windows, and the middle one everyone has.
    for (int k = 0; k <= st.pillars; ++k) {
      // Spreads pillars + 1 posts evenly and leaves the ends free: the limousine gets 1/4, 1/2 and
      // 3/4, the sports car just 1/2. The same fraction along base and roof makes each post follow
      // the slope of the glass.
      float f = static_cast<float>(k + 1) / static_cast<float>(st.pillars + 2);
      float zb = st.cabinBack + cabLen * f, zt = st.roofBack + roofLen * f;
      for (float sx : {-1.0f, 1.0f}) {
        vec3 lowP(sx * (st.W - 0.3f) / 2, st.bodyH, zb), topP(sx * (st.W - 0.55f) / 2, st.roofH - 0.05f, zt);
        vec3 mid = (lowP + topP) * 0.5f;
        vec3 d = topP - lowP;
        // Turns the upright box onto the line from base to roof: `lean` about x for the shift in
        // z, `tilt` about z for the shift in x.
        float lean = glm::degrees(std::atan2(d.z, d.y)), tilt = glm::degrees(std::atan2(-d.x, d.y));
        b.Slot(kPaint).Box(mid, {0.05f, glm::length(d), 0.1f}, {lean, 0, tilt});
      }
    }
  }

  // Doors and fenders along each side.
  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    // The door fills the gap between the tyres, 0.3 clear of each. For the sports car that is 0.72
    // down to -0.64, so 1.36 long.
    float doorF = st.axleF - st.wheelR - 0.3f, doorB = st.axleR + st.wheelR + 0.3f;
    float doorX = sx * (hw - 0.07f);
    B.On(b, side == 0 ? kDoorL : kDoorR, {doorX, midY, (doorF + doorB) / 2});
    b.Slot(kPaint).Box({doorX, midY, (doorF + doorB) / 2}, {0.12f, bodyT, doorF - doorB});
    b.Slot(kTrim).Box({sx * (hw - 0.005f), midY + bodyT * 0.15f, doorF - 0.45f}, {0.03f, 0.05f, 0.22f});  // handle
    b.Slot(kTrim).Box({sx * hw, low + 0.08f, (doorF + doorB) / 2}, {0.04f, 0.12f, doorF - doorB});         // sill
    b.Slot(kPaint).Box({sx * (hw + 0.1f), st.bodyH + 0.08f, doorF - 0.1f}, {0.18f, 0.12f, 0.1f});          // mirror

    // The fender's main strip starts just below the arch, 0.68 to 0.80 on the sports car, and two
    // posts go down from it to `low` at the ends, so the wheel stays in the open between them. fy0
    // has to stay below bodyH, or the strip's height goes negative.
    float archTop = st.wheelR * 2 + 0.06f;
    float fy0 = std::max(low, archTop - 0.1f);
    // Front fender: from the door to the nose, over the wheel.
    float ffLen = hoodFront - doorF;
    vec3 ffc(sx * (hw - 0.12f), (fy0 + st.bodyH) / 2, doorF + ffLen / 2);
    B.On(b, side == 0 ? kFenderFL : kFenderFR, ffc);
    b.Slot(kPaint).TaperedBox(ffc, {0.25f, st.bodyH - fy0, ffLen}, {0.85f, 0.95f}, {-sx * 0.02f, 0});
    b.Slot(kPaint).Box({sx * (hw - 0.12f), (low + fy0) / 2, doorF + 0.08f}, {0.25f, fy0 - low, 0.16f});
    b.Slot(kPaint).Box({sx * (hw - 0.12f), (low + fy0) / 2, hoodFront - 0.08f}, {0.25f, fy0 - low, 0.16f});
    // Rear fender: from the tail to the door.
    float rfLen = doorB - trunkBack;
    vec3 rfc(sx * (hw - 0.12f), (fy0 + st.bodyH) / 2, trunkBack + rfLen / 2);
    B.On(b, side == 0 ? kFenderRL : kFenderRR, rfc);
    b.Slot(kPaint).TaperedBox(rfc, {0.25f, st.bodyH - fy0, rfLen}, {0.85f, 0.95f}, {-sx * 0.02f, 0});
    b.Slot(kPaint).Box({sx * (hw - 0.12f), (low + fy0) / 2, doorB - 0.08f}, {0.25f, fy0 - low, 0.16f});
    b.Slot(kPaint).Box({sx * (hw - 0.12f), (low + fy0) / 2, trunkBack + 0.08f}, {0.25f, fy0 - low, 0.16f});

    // Wheels, each its own part so it can spin.
    float wx = sx * (hw - st.wheelW / 2 - 0.02f);
    vec3 wf(wx, st.wheelR, st.axleF), wr(wx, st.wheelR, st.axleR);
    B.On(b, side == 0 ? kWheelFL : kWheelFR, wf);
    Wheel(b, wf, st.wheelR, st.wheelW);
    B.On(b, side == 0 ? kWheelRL : kWheelRR, wr);
    Wheel(b, wr, st.wheelR, st.wheelW);
  }

  // Bumpers with the lights.
  float by = st.ride + 0.2f;
  B.On(b, kBumperF, {0, by, hl - 0.12f});
  b.Slot(kTrim).Box({0, by, hl - 0.12f}, {st.W - 0.04f, 0.3f, 0.24f});
  b.Slot(kChrome).Box({0, by + 0.05f, hl - 0.01f}, {st.W * 0.45f, 0.05f, 0.04f});
  b.Slot(kTrim).Box({0, by + 0.25f, hl - 0.2f}, {st.W * 0.42f, 0.2f, 0.06f});  // grille
  for (float sx : {-1.0f, 1.0f}) {
    b.Slot(kLights).Tint(kHeadlight).Box({sx * (hw - 0.36f), by + 0.27f, hl - 0.2f}, {0.42f, 0.14f, 0.08f});
    b.Slot(kLights).Tint(vec3(1.0f, 0.55f, 0.1f)).Box({sx * (hw - 0.1f), by + 0.27f, hl - 0.22f}, {0.1f, 0.1f, 0.06f});
  }
  b.Tint(kWhite);
  B.On(b, kBumperR, {0, by, -hl + 0.12f});
  b.Slot(kTrim).Box({0, by, -hl + 0.12f}, {st.W - 0.04f, 0.3f, 0.24f});
  for (float sx : {-1.0f, 1.0f}) b.Slot(kLights).Tint(kTaillight).Box({sx * (hw - 0.32f), by + 0.26f, -hl + 0.2f}, {0.4f, 0.14f, 0.08f});
  b.Tint(kWhite);
  b.Slot(kChrome).Box({0.45f, by - 0.1f, -hl + 0.02f}, {0.12f, 0.08f, 0.08f});  // exhaust
}

// Authored as the robot stands, so a limb's rest point is its joint: the forearm turns at the
// elbow and the shin at the knee. The parts aren't chained to each other; each is placed on its
// own under the root.
void BuildFrame(Builders& B, const Skeleton& k) {
  const float s = k.s;
  auto& b = B.frame;
  B.On(b, kTorso, {0, k.torsoY, 0});
  b.Slot(kMech).Box({0, k.hipY - 0.02f * s, 0}, {0.8f * s, 0.32f * s, 0.48f * s});                  // pelvis
  b.Slot(kMech).TaperedBox({0, k.hipY + 0.35f * s, 0}, {0.62f * s, 0.45f * s, 0.42f * s}, {1.2f, 1.1f});  // waist
  b.Slot(kFramePaint).TaperedBox({0, k.shoulderY - 0.3f * s, -0.02f * s}, {1.05f * s, 0.72f * s, 0.56f * s}, {1.2f, 1.0f});
  b.Slot(kMech).Cylinder({0, k.shoulderY + 0.12f * s, 0}, 0.13f * s, 0.25f * s, 8, {0, 0, 0});  // neck
  b.Slot(kMech).Box({0, k.shoulderY - 0.05f * s, 0}, {1.75f * s, 0.2f * s, 0.36f * s});          // shoulder bar

  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    vec3 shoulder(sx * k.shoulderX, k.shoulderY, 0);
    B.On(b, side == 0 ? kUpperArmL : kUpperArmR, shoulder);
    b.Slot(kMech).Sphere(shoulder, vec3(0.2f * s), 3, 6);
    b.Slot(kMech).Box(shoulder + vec3(0, -0.35f * s, 0), {0.26f * s, 0.55f * s, 0.28f * s});

    vec3 elbow(sx * (k.shoulderX + 0.02f * s), k.elbowY, 0.02f * s);
    B.On(b, side == 0 ? kForearmL : kForearmR, elbow);
    b.Slot(kMech).Cylinder(elbow, 0.14f * s, 0.3f * s, 8);
    b.Slot(kFramePaint).TaperedBox(elbow + vec3(0, -0.33f * s, 0.02f * s), {0.34f * s, 0.55f * s, 0.36f * s}, {1.15f, 1.1f});
    b.Slot(kMech).Box(elbow + vec3(0, -0.72f * s, 0.03f * s), {0.26f * s, 0.24f * s, 0.28f * s});  // fist

    vec3 hip(sx * k.hipX, k.hipY, 0);
    B.On(b, side == 0 ? kThighL : kThighR, hip);
    b.Slot(kMech).Sphere(hip, vec3(0.17f * s), 3, 6);
    b.Slot(kMech).Box(hip + vec3(0, -0.33f * s, 0), {0.3f * s, 0.55f * s, 0.34f * s});

    vec3 knee(sx * k.hipX, k.kneeY, 0);
    B.On(b, side == 0 ? kShinL : kShinR, knee);
    b.Slot(kMech).Cylinder(knee, 0.15f * s, 0.34f * s, 8);
    b.Slot(kMech).TaperedBox(knee + vec3(0, -0.38f * s, -0.03f * s), {0.32f * s, 0.62f * s, 0.34f * s}, {1.15f, 1.2f});
    b.Slot(kFramePaint).Box(knee + vec3(0, -0.32f * s, -0.2f * s), {0.28f * s, 0.4f * s, 0.12f * s});  // calf

    // The foot box is 0.24 s high round 0.13 s, which leaves the sole 0.01 s above the ground.
    vec3 foot(sx * k.hipX, k.footY, 0.06f * s);
    B.On(b, side == 0 ? kFootL : kFootR, foot);
    b.Slot(kFramePaint).Box(foot, {0.38f * s, 0.24f * s, 0.66f * s});
    b.Slot(kMech).Wedge(foot + vec3(0, 0.02f * s, 0.42f * s), {0.36f * s, 0.2f * s, 0.2f * s}, 0.3f);
  }
}

void BuildHead(Builders& B, const Skeleton& k) {
  // One material (the robot set's third); the visor and crest are tints.
  const float s = k.s;
  auto& b = B.head;
  vec3 c(0, k.headY, 0.02f * s);
  B.On(b, kHead, c);
  // The whole head stays in slot 0, which DressPair relies on when it hands over a single
  // material.
  b.Slot(0).Tint(vec3(0.85f)).TaperedBox(c, {0.42f * s, 0.42f * s, 0.46f * s}, {0.85f, 0.85f});
  b.Tint(vec3(0.55f, 0.95f, 1.0f)).Box(c + vec3(0, 0.03f * s, 0.22f * s), {0.36f * s, 0.09f * s, 0.06f * s});  // visor
  b.Tint(vec3(0.6f)).Box(c + vec3(0, -0.14f * s, 0.2f * s), {0.2f * s, 0.12f * s, 0.1f * s});                  // mouth plate
  b.Tint(vec3(1.0f)).Wedge(c + vec3(0, 0.26f * s, -0.02f * s), {0.08f * s, 0.16f * s, 0.42f * s}, 0.2f);       // crest
  for (float sx : {-1.0f, 1.0f})
    b.Tint(vec3(0.75f)).Box(c + vec3(sx * 0.25f * s, 0.05f * s, -0.04f * s), {0.08f * s, 0.28f * s, 0.2f * s});  // ears
}

void BuildWings(Builders& B, const Style& st) {
  auto& b = B.wings;
  float y = st.bodyH - 0.1f, span = st.wingSpan;
  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    vec3 root(sx * (st.W / 2 - 0.05f), y, -0.2f);
    B.On(b, side == 0 ? kWingL : kWingR, root);
    // Swept back: a flat tapered slab out to the tip, with a fin.
    std::array<vec3, 8> c;
    float t = 0.07f, chordRoot = 1.5f, chordTip = 0.6f, sweep = 0.7f;
    // r is the root edge and t the tip, 0 the front corner and 1 the back. The sweep of 0.7 puts
    // the tip's front at z -0.6 while the root's front is at 0.55.
    vec3 r0 = root + vec3(0, 0, chordRoot / 2), r1 = root + vec3(0, 0, -chordRoot / 2);
    vec3 t0 = root + vec3(sx * span, 0, chordTip / 2 - sweep), t1 = root + vec3(sx * span, 0, -chordTip / 2 - sweep);
    // Corner order: bottom -x-z, +x-z, +x+z, -x+z, then the same on top.
    vec3 nx0 = sx < 0 ? t1 : r1, px0 = sx < 0 ? r1 : t1, px1 = sx < 0 ? r0 : t0, nx1 = sx < 0 ? t0 : r0;
    // The left wing's tip lies at the smaller x, so tip and root swap roles with the side. Feeding
    // them in the same order for both would turn the left wing's faces inwards.
    c = {nx0 - vec3(0, t, 0), px0 - vec3(0, t, 0), px1 - vec3(0, t, 0), nx1 - vec3(0, t, 0),
         nx0 + vec3(0, t, 0), px0 + vec3(0, t, 0), px1 + vec3(0, t, 0), nx1 + vec3(0, t, 0)};
    b.Slot(0).Hexahedron(c);
    b.Slot(1).Box(root + vec3(sx * span * 0.98f, 0.22f, -sweep - 0.1f), {0.05f, 0.45f, 0.5f}, {0, 0, sx * -8.0f});
    b.Slot(1).Box(root + vec3(sx * span * 0.5f, -0.05f, -0.35f), {span * 0.95f, 0.05f, 0.12f}, {0, sx * 18.0f, 0});
  }
}

void BuildJets(Builders& B, const Style& st) {
  auto& b = B.jets;
  vec3 c(0, st.ride + 0.3f, -st.L / 2 + 0.2f);
  B.On(b, kJets, c);
  for (float sx : {-0.45f, 0.45f}) {
    // A cylinder with no turn stands along y, so 90 about x lays the engine along the car; the
    // nozzle sits at its back end.
    b.Slot(0).Cylinder(c + vec3(sx * st.W / 2, 0, 0.35f), 0.22f, 0.9f, 10, {90, 0, 0});
    b.Slot(1).Cylinder(c + vec3(sx * st.W / 2, 0, -0.12f), 0.16f, 0.06f, 10, {90, 0, 0});  // the glowing nozzle
  }
  b.Slot(0).Box(c + vec3(0, 0.05f, 0.35f), {st.W * 0.45f, 0.12f, 0.5f});
}

void BuildGun(Builders& B, const Style& st) {
  auto& b = B.gun;
  vec3 c(0, st.roofH + 0.12f, st.truck ? st.cabinBack + 0.5f : (st.roofFront + st.roofBack) / 2);
  B.On(b, kGun, c);
  b.Slot(1).Cylinder(c + vec3(0, -0.05f, 0), 0.28f, 0.12f, 10, {0, 0, 0});  // turret ring
  b.Slot(0).Box(c + vec3(0, 0.08f, 0), {0.36f, 0.2f, 0.5f});
  for (float sx : {-0.08f, 0.08f}) b.Slot(0).Cylinder(c + vec3(sx, 0.1f, 0.55f), 0.045f, 0.7f, 6, {90, 0, 0});
}

using Place = PoseRig::Place;

Place P(vec3 pos, vec3 euler = {0, 0, 0}, vec3 scale = {1, 1, 1}) { return {pos, euler, scale}; }

// Where each part goes in the robot (shell parts, as armour) and in the car
// (frame parts, folded away inside the body).
void SetPlaces(PoseRig& rig, const Builders& B, const Style& st, const Skeleton& k) {
  const float s = k.s;
  auto at = [&](int part) { return B.rest[static_cast<size_t>(part)]; };
  auto& parts = rig.parts;
  // Starting with the rest place in every pose means later lines only write the exceptions: shell
  // parts need a robot place, frame parts a car and a flying one.
  for (int i = 0; i < kPairPartCount; ++i) {
    auto& p = parts[static_cast<size_t>(i)];
    Place rest = P(at(i));
    p.places[PoseRig::kCar] = p.places[PoseRig::kRobot] = p.places[PoseRig::kFlying] = rest;
  }
  // Leaves the car and flying places alone. Delay and lift are held once per part, not per pose.
  auto robot = [&](int part, Place place, float delay, float lift) {
    auto& p = parts[static_cast<size_t>(part)];
    p.places[PoseRig::kRobot] = place;
    p.delay = delay;
    p.lift = lift;
  };
  // Frame parts rest in the robot; in the car they shrink into the body.
  auto fold = [&](int part, float delay) {
    auto& p = parts[static_cast<size_t>(part)];
    vec3 r = at(part);
    // Robot height becomes position along the car: the limousine's head, 3.49 up, goes to z 0.22
    // and its feet to -0.28. The scale is 0.05 and not 0, which keeps the transform invertible.
    Place hidden = P({r.x * 0.3f, st.ride + 0.45f, r.y * 0.15f - 0.3f}, {0, 0, 0}, vec3(0.05f));
    p.places[PoseRig::kCar] = p.places[PoseRig::kFlying] = hidden;
    p.delay = delay;
    p.lift = 0.3f;
  };
  float torsoFront = 0.3f * s;
  // The scale works on the part's own axes before the turn, so 0.5 shortens the car's length and
  // -90 about x then stands it upright behind the torso.
  robot(kChassis, P({0, k.torsoY, -0.42f * s}, {-90, 0, 0}, {0.32f, 1, 0.5f}), 0.0f, 0.2f);
  if (st.truck) {
    // The cab is the chest, the cargo box a big pack on the back.
    robot(kCabin, P({0, k.shoulderY - 0.45f * s, torsoFront + 0.2f * s}, {0, 0, 0}, {0.5f, 0.42f, 0.3f}), 0.36f, 0.9f);
    robot(kTrunk, P({0, k.torsoY + 0.25f * s, -0.85f * s}, {-90, 0, 0}, {0.42f, 0.25f, 0.4f}), 0.2f, 0.8f);
    robot(kHood, P({0, k.hipY + 0.2f * s, torsoFront}, {0, 0, 0}, {0.55f, 0.5f, 0.5f}), 0.4f, 0.6f);
  } else {
    robot(kHood, P({0, k.shoulderY - 0.42f * s, torsoFront + 0.12f * s}, {78, 0, 0}, {0.92f, 0.55f, 0.62f}), 0.36f, 0.9f);
    robot(kCabin, P({0, k.shoulderY - 0.25f * s, -0.6f * s}, {-90, 0, 0}, {0.62f, 0.6f, 0.45f}), 0.4f, 0.9f);
    robot(kTrunk, P({0, k.hipY - 0.1f * s, -0.38f * s}, {25, 0, 0}, {0.85f, 0.7f, 0.6f}), 0.2f, 0.5f);
  }
  robot(kBumperF, P({0, k.hipY + 0.05f * s, 0.28f * s}, {0, 0, 0}, {0.45f, 0.8f, 1}), 0.42f, 0.6f);
  robot(kBumperR, P({0, k.shoulderY + 0.12f * s, -0.28f * s}, {0, 180, 0}, {0.45f, 0.8f, 1}), 0.45f, 0.7f);
  for (int side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    int L = side;  // the R part follows its L part in the enum
    robot(kDoorL + L, P({sx * (k.shoulderX + 0.26f * s), k.elbowY - 0.35f * s, 0.04f * s}, {-90, 0, 0}, {0.9f, 0.75f, 0.5f}), 0.28f, 0.6f);
    // Multiplying the angle by sx mirrors it, so left and right lean opposite ways.
    robot(kFenderFL + L, P({sx * (k.shoulderX + 0.05f * s), k.shoulderY + 0.18f * s, 0}, {0, 0, -sx * 22}, {1.5f, 0.8f, 0.55f}), 0.32f, 0.8f);
    robot(kFenderRL + L, P({sx * k.hipX, k.kneeY - 0.32f * s, 0.2f * s}, {-90, 0, 0}, {1.4f, 0.6f, 0.55f}), 0.14f, 0.4f);
    robot(kWheelFL + L, P({sx * (k.shoulderX - 0.05f * s), k.shoulderY + 0.1f * s, -0.32f * s}, {0, 0, 0}, vec3(0.85f)), 0.34f, 0.8f);
    robot(kWheelRL + L, P({sx * (k.hipX + 0.12f * s), k.kneeY - 0.35f * s, -0.3f * s}, {0, 0, 0}, vec3(0.85f)), 0.17f, 0.4f);
    robot(kWingL + L, P({sx * 0.35f * s, k.shoulderY - 0.05f * s, -0.75f * s}, {0, 0, -sx * 40}, vec3(0.55f)), 0.5f, 0.6f);
    fold(kUpperArmL + L, 0.24f);
    fold(kForearmL + L, 0.3f);
    fold(kThighL + L, 0.06f);
    fold(kShinL + L, 0.1f);
    fold(kFootL + L, 0.12f);
    // Flying: the wheels turn flat as lift fans, the wings unfold.
    auto& wf = parts[static_cast<size_t>(kWheelFL + L)];
    auto& wr = parts[static_cast<size_t>(kWheelRL + L)];
    wf.wheel = wr.wheel = true;
    // 90 about z turns the axle from x to y. The small shift outwards and up applies to the flying
    // place only.
    wf.places[PoseRig::kFlying] = P(at(kWheelFL + L) + vec3(sx * 0.12f, 0.05f, 0), {0, 0, 90});
    wr.places[PoseRig::kFlying] = P(at(kWheelRL + L) + vec3(sx * 0.12f, 0.05f, 0), {0, 0, 90});
    auto& wing = parts[static_cast<size_t>(kWingL + L)];
    // robot() left the wing at full size in the car; this squeezes it to 0.04 of its span and
    // drops it by 0.2, close against the side. The flying place stays at rest, which is the open
    // wing.
    wing.places[PoseRig::kCar] = P(at(kWingL + L) + vec3(0, -0.2f, 0), {0, 0, 0}, {0.04f, 0.2f, 0.5f});
  }
  fold(kTorso, 0.02f);
  fold(kHead, 0.55f);
  // Jets: out only when flying; the robot wears them low on its back.
  auto& jets = parts[kJets];
  // Written directly because the jets need both a car and a robot place, while flying keeps the
  // rest place.
  jets.places[PoseRig::kCar] = P(at(kJets) + vec3(0, 0.2f, 0.6f), {0, 0, 0}, vec3(0.05f));
  jets.places[PoseRig::kRobot] = P({0, k.hipY + 0.35f * s, -0.75f * s}, {-90, 0, 0}, vec3(0.6f));
  jets.delay = 0.48f;
  jets.lift = 0.5f;
  // The car gun rides on the roof and becomes the robot's right-arm gun.
  robot(kGun, P({k.shoulderX + 0.02f * s, k.elbowY - 0.45f * s, 0.35f * s}, {0, 0, -90}, vec3(0.9f)), 0.5f, 0.9f);
}

// Each renderer gets the whole list, though its mesh uses only some parts, because the part
// numbers in the mesh count from the start of that list.
ss::SkinnedMeshRenderer* AddRenderer(ss::GameObject* root, const char* name, const ss::MeshBuilder& b,
                                     const std::vector<ss::Ref<ss::Transform>>& parts) {
  ss::GameObject* o = ss::CreateObject(name, &root->transform());
  auto* r = o->AddComponent<ss::SkinnedMeshRenderer>();
  r->mesh = b.Build(std::string(name));
  r->parts = parts;
  return r;
}

}  // namespace

PairModel BuildPair(int pair, int skin, PoseRig::Pose pose, ss::Transform* parent) {
  // Done first, so that the style, the object's name and the skin agree on the same model.
  if (pair < 0 || pair > 2) pair = 0;
  Style st = StyleFor(pair);
  Skeleton k = SkeletonFor(st);
  Builders B;
  BuildShell(B, st);
  BuildFrame(B, k);
  BuildHead(B, k);
  BuildWings(B, st);
  BuildJets(B, st);
  BuildGun(B, st);

  PairModel m;
  m.root = ss::CreateObject(kPairNames[pair], parent);
  std::vector<ss::Ref<ss::Transform>> transforms;
  // Direct children of the root, created in part order; a mesh's part numbers and the rig's index
  // both rely on that order.
  for (int i = 0; i < kPairPartCount; ++i)
    transforms.emplace_back(&ss::CreateObject(kPairPartNames[i], &m.root->transform())->transform());
  m.shell = AddRenderer(m.root, "Shell", B.shell, transforms);
  m.frame = AddRenderer(m.root, "Frame", B.frame, transforms);
  m.head = AddRenderer(m.root, "Head", B.head, transforms);
  m.wings = AddRenderer(m.root, "Wings", B.wings, transforms);
  m.jets = AddRenderer(m.root, "Jets", B.jets, transforms);
  m.gun = AddRenderer(m.root, "Gun", B.gun, transforms);
  m.rig = m.root->AddComponent<PoseRig>();
  m.rig->parts.resize(kPairPartCount);
  for (int i = 0; i < kPairPartCount; ++i) m.rig->parts[static_cast<size_t>(i)].transform = transforms[static_cast<size_t>(i)];
  // Needs the rest points from the builders above. Snap has to follow it, since the poses have no
  // places before this.
  SetPlaces(*m.rig, B, st, k);
  m.rig->Snap(pose);
  DressPair(m, Skin(pair, skin));
  return m;
}

// Only swaps material lists, so it can be called again on a built model to change its skin without
// touching the meshes or the pose.
void DressPair(const PairModel& m, const SkinSet& skin) {
  m.shell->materials = skin.car;
  m.frame->materials = skin.robot;
  // The head takes the robot's third material, or the last when there are fewer, so that list must
  // hold at least one.
  m.head->materials = {skin.robot.size() > 2 ? skin.robot[2] : skin.robot.back()};
  m.wings->materials = skin.wings;
  m.jets->materials = skin.airliner;
  m.gun->materials = skin.gun;
}

}  // namespace look
