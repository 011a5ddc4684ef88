#pragma once
// The three car-and-robot pairs (0 limousine, 1 sports car, 2 truck) as
// multi-part low-poly models. One model serves as the car, the robot, the
// flying car and the transformation rig: its named parts (Hood, DoorL,
// WheelFL, Head, ForearmR, WingL, ...) each have a car place, a robot place
// and a flying place, and a PoseRig moves them. The renderers share the
// parts:
//   Shell  the car's panels, wheels, glass and lights   (car skin set)
//   Frame  the robot's inner body: torso, arms, legs    (robot skin set)
//   Head   the robot's head                              (robot set's [2])
//   Wings  the flying car's wings                        (wings set)
//   Jets   the flying car's engines                      (airliner set)
//   Gun    the car gun on the roof, the robot's arm gun  (gun set)
#include "content/look/pose_rig.h"
#include "content/look/skins.h"

namespace ss {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace ss

namespace look {

enum PairPart {
  kChassis, kHood, kCabin, kTrunk, kDoorL, kDoorR, kFenderFL, kFenderFR, kFenderRL, kFenderRR,
  kWheelFL, kWheelFR, kWheelRL, kWheelRR, kBumperF, kBumperR,
  kTorso, kHead, kUpperArmL, kUpperArmR, kForearmL, kForearmR, kThighL, kThighR, kShinL, kShinR, kFootL, kFootR,
  kWingL, kWingR, kJets, kGun,
  kPairPartCount
};
extern const char* const kPairPartNames[kPairPartCount];
extern const char* const kPairNames[3];

struct PairModel {
  ss::GameObject* root = nullptr;
  PoseRig* rig = nullptr;
  ss::SkinnedMeshRenderer* shell = nullptr;
  ss::SkinnedMeshRenderer* frame = nullptr;
  ss::SkinnedMeshRenderer* head = nullptr;
  ss::SkinnedMeshRenderer* wings = nullptr;
  ss::SkinnedMeshRenderer* jets = nullptr;
  ss::SkinnedMeshRenderer* gun = nullptr;
};

// Builds pair 0..2 (others give pair 0) dressed in `skin`, resting in `pose`.
PairModel BuildPair(int pair, int skin, PoseRig::Pose pose, ss::Transform* parent = nullptr);
void DressPair(const PairModel& model, const SkinSet& skin);

}  // namespace look
