#pragma once
// The transformation of a car-and-robot pair: every named part has a place
// (position, turn, scale) in the car, in the robot and in the flying car,
// and the rig moves each part from one place to the next, a little after the
// part before it, on an arc, so the car unfolds into the robot piece by
// piece. Wheels also spin by `wheelAngle` while the rig rests in a car pose.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace ss {
class Transform;
}

namespace look {

class PoseRig : public ss::Behaviour {
 public:
  enum Pose { kCar = 0, kRobot = 1, kFlying = 2 };

  struct Place {
    glm::vec3 position{0};
    glm::vec3 euler{0};  // degrees
    glm::vec3 scale{1};
  };
  struct Part {
    ss::Ref<ss::Transform> transform;
    Place places[3];
    float delay = 0;  // share of the transformation before this part starts moving
    float lift = 0;   // metres of arc above the straight path
    bool wheel = false;
  };

  std::vector<Part> parts;
  float duration = 2.2f;  // seconds of scaled time for a whole transformation
  float wheelAngle = 0;   // degrees

  void Snap(Pose pose);
  void PlayTo(Pose pose);
  Pose pose() const { return to_; }
  bool playing() const { return t_ < 1; }
  float progress() const { return t_; }
  // Places the parts at the given moment of the current transformation.
  void Apply(float t);

  void LateUpdate() override;

 private:
  Pose from_ = kCar;
  Pose to_ = kCar;
  float t_ = 1;
};

}  // namespace look
