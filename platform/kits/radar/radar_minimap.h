#pragma once
// The radar minimap: shows what lies within its range around the object it
// follows.
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

namespace ss {

class RadarMinimap : public Behaviour {
 public:
  float radarRange = 500;
  Ref<Transform> follow;
};

}  // namespace ss
