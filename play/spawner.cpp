/*
 * Hides spawn markers during play and retires dead enemies; the components share no state and each
 * works from its own Update.
 */
#include "play/spawner.h"

#include "platform/engine/world.h"
#include "platform/kits/shooter/shooter_health.h"
#include "platform/kits/traffic/traffic_controller.h"
#include "platform/render/renderer.h"

using namespace ss;

void Spawner::Start() {
  if (auto* r = gameObject().GetComponent<Renderer>()) r->SetEnabled(false);
}

void Spawner::Update() {
  if (!Objectman) return;
  size_t count = FindGameObjectsWithTag(Objectman->gameObject().tag).size();
  timeSpawn += 1;
  // The limit counts updates, not seconds; zero or less means 10.
  int limit = timeSpawnMax > 0 ? timeSpawnMax : 10;
  // Designers may hang spawning off this point later; for now the counter
  // only cycles.
  if (static_cast<float>(count) < enemyCount && timeSpawn >= static_cast<float>(limit)) timeSpawn = 0;
}

void DestroyEnemySpawner::Update() {
  if (handled_) return;
  auto* health = gameObject().GetComponent<ShooterHealth>();
  if (!health || health->health > 0) return;
  // The object keeps updating for another 1.5 s, so without this flag humanEnemyCount would drop
  // again on every frame until removal.
  handled_ = true;
  if (gameObject().CompareTag("EnemySpawn")) {
    if (auto* traffic = World::Current().FindObjectOfType<TrafficController>()) traffic->humanEnemyCount -= 1;
  }
  Destroy(&gameObject(), 1.5);
}
