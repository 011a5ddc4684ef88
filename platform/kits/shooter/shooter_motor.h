#pragma once
// The shooter character's motor: moves the character and holds whether it
// has its weapon equipped.
#include "platform/engine/behaviour.h"

namespace ss {

class ShooterMotor : public Behaviour {
 public:
  bool equipped = false;
};

}  // namespace ss
