#pragma once
// The touch look pad: drags on it turn the camera; smoothing is the player's
// look sensitivity.
#include "platform/engine/behaviour.h"

namespace ss {

class TouchTrackPad : public Behaviour {
 public:
  float touchSmoothing = 1;
};

}  // namespace ss
