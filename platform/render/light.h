#pragma once
// Lights. The brightest enabled directional light is the sun: it lights
// everything and casts the soft shadows. Point and spot lights (lamps, the
// siren bar, muzzle flashes) light what is within their range; the nearest
// few to the camera are used each frame.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/live_list.h"

namespace ss {

class Light : public Behaviour {
 public:
  enum class Type { Directional, Point, Spot };
  enum class Shadows { None, Soft };

  Type type = Type::Point;
  glm::vec4 color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // full cone, degrees
  Shadows shadows = Shadows::None;

  static const LiveList<Light>& Live() { return live_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline LiveList<Light> live_;
  long liveSlot_ = -1;
};

}  // namespace ss
