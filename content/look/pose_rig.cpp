#include "content/look/pose_rig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace look {

namespace {

float Ease(float x) { return x * x * (3 - 2 * x); }

}  // namespace

void PoseRig::Snap(Pose pose) {
  from_ = to_ = pose;
  t_ = 1;
  Apply(1);
}

void PoseRig::PlayTo(Pose pose) {
  if (pose == to_ && !playing()) return;
  // A move asked for in the middle of another starts over from where that
  // one began (the parts jump back a little); the rig's moves are seconds
  // apart in play, so it rarely shows.
  from_ = playing() ? from_ : to_;
  to_ = pose;
  t_ = 0;
}

void PoseRig::Apply(float t) {
  // Unfolding (car to robot) goes in the listed order; folding back runs
  // it in reverse, so the head goes in first.
  bool reverse = from_ == kRobot;
  float maxDelay = 0;
  for (const Part& p : parts) maxDelay = std::max(maxDelay, p.delay);
  float span = std::max(0.05f, 1 - maxDelay);
  for (const Part& p : parts) {
    ss::Transform* tr = p.transform.get();
    if (!tr) continue;
    float d = reverse ? maxDelay - p.delay : p.delay;
    float k = Ease(std::clamp((t - d) / span, 0.0f, 1.0f));
    const Place& a = p.places[from_];
    const Place& b = p.places[to_];
    glm::vec3 pos = glm::mix(a.position, b.position, k) + glm::vec3(0, p.lift * std::sin(k * glm::pi<float>()), 0);
    glm::quat q = glm::slerp(glm::quat(glm::radians(a.euler)), glm::quat(glm::radians(b.euler)), k);
    if (p.wheel && to_ != kRobot && k >= 1) q = q * glm::angleAxis(glm::radians(wheelAngle), glm::vec3(1, 0, 0));
    tr->SetLocalPosition(pos);
    tr->SetLocalRotation(q);
    tr->SetLocalScale(glm::mix(a.scale, b.scale, k));
  }
}

void PoseRig::LateUpdate() {
  if (playing()) {
    t_ = std::min(1.0f, t_ + ss::Time::deltaTime() / std::max(duration, 0.01f));
    Apply(t_);
  } else if (to_ != kRobot && wheelAngle != 0) {
    Apply(1);
  }
}

}  // namespace look
