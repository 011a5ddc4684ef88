#pragma once
// The city traffic controller: keeps count of the human enemies its spawner
// has put in the streets, so that it replaces the dead up to its maximum.
#include "platform/engine/behaviour.h"

namespace ss {

class TrafficController : public Behaviour {
 public:
  int humanEnemyCount = 0;
  int maxHumanEnemies = 0;
};

}  // namespace ss
