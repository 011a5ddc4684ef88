#pragma once
// Spawn markers and the clean-up of dead spawned enemies.
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

// An invisible marker that keeps count of the objects carrying its tag.
class Spawner : public ss::Behaviour {
 public:
  ss::Ref<ss::Transform> Objectman;
  float timeSpawn = 0;
  int timeSpawnMax = 0;
  float enemyCount = 0;
  int radian = 0;

  void Start() override;
  void Update() override;
};

// Placed where designers expect spawning to be wired up later; does nothing.
class ObjectSpawner : public ss::Behaviour {
 public:
  void Start() override {}
  void Update() override {}
};

// On an enemy character: once its health is gone, takes it off the traffic
// controller's count of live street enemies and removes it 1.5 s later.
class DestroyEnemySpawner : public ss::Behaviour {
 public:
  void Update() override;

 private:
  bool handled_ = false;
};
