#pragma once
// The race manager runs a race along a path; the level hands it the
// containers of path points and racer spawn points.
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

namespace ss {

class RaceManager : public Behaviour {
 public:
  Ref<Transform> pathContainer;
  Ref<Transform> spawnpointContainer;
};

}  // namespace ss
