#pragma once
// Hit points of a shooter character (the robot, enemy soldiers).
#include "platform/engine/behaviour.h"

namespace ss {

class ShooterHealth : public Behaviour {
 public:
  float health = 100;
  float maxHealth = 100;
};

}  // namespace ss
