#include "play/level_stats.h"

#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "play/game_manager.h"

using namespace ss;

namespace {
constexpr int kGroundKinds = 6;  // kinds 0..5 walk or drive; 6..8 fly
bool IsFlying(int kind) { return kind >= 6 && kind <= 8; }

GameObject* Pick(const LevelStats::ObjectList& places) {
  if (places.empty()) return nullptr;
  return places[static_cast<size_t>(Random::Range(0, static_cast<int>(places.size())))].get();
}
}  // namespace

void LevelStats::Awake() {
  FillPointsTable();
  spawn_ground_enemy();
}

void LevelStats::FillPointsTable() {
  // Every level fills its own table; only points levels read it. A table the
  // scene made too short is grown rather than written past its end.
  if (points_to_clear.size() < kLevelsPerMode) points_to_clear.resize(kLevelsPerMode);
  points_to_clear[0] = 500;
  for (int k = 1; k < kLevelsPerMode; ++k) points_to_clear[static_cast<size_t>(k)] = points_to_clear[static_cast<size_t>(k - 1)] + 200;
}

GameObject* LevelStats::PlaceFor(int kind, int tankKind) {
  if (kind == kRaptor) return Pick(croco_spawn_objs);
  if (kind == tankKind) return Pick(tank_spawn_objs);
  if (static_cast<size_t>(kind) < enemies_spawn.size()) return enemies_spawn[static_cast<size_t>(kind)].get();
  return nullptr;
}

GameObject* LevelStats::SpawnKind(int kind, int tankKind) {
  random_number = kind;
  GameObject* place = PlaceFor(kind, tankKind);
  if (static_cast<size_t>(kind) >= enemies.size() || !enemies[static_cast<size_t>(kind)] || !place) {
    // The level lacks a template or a place for this kind: skip it rather
    // than crash the level.
    Trace::Event("spawn_skipped", {{"level", gameObject().name}, {"kind", kind}});
    return nullptr;
  }
  GameObject* e = Instantiate(enemies[static_cast<size_t>(kind)], place->transform().position(), glm::quat(1, 0, 0, 0));
  spawning_obj = e;
  Trace::Event("enemy_spawned", {{"level", gameObject().name}, {"kind", kind}, {"object", e ? e->name : ""}});
  return e;
}

void LevelStats::spawn_ground_single_enemy() { SpawnKind(Random::Range(0, kGroundKinds), kGroundTank); }

void LevelStats::spawn_ground_enemy() {
  for (int i = 0; i < max_count; ++i) spawn_ground_single_enemy();
}

void LevelStats::spawn_any_enemy() {
  int kind = Random::Range(0, static_cast<int>(enemies.size()));
  GameObject* e = SpawnKind(kind, kAnyTank);
  if (!e || !IsFlying(kind)) return;
  // The flyer's child flies on its own from where it was made.
  if (Transform* child = e->transform().GetChild(0)) child->SetParent(nullptr);
  if (!buzzer_bool) {
    buzzer_bool = true;
    Invoke(&LevelStats::buzzer, 2.0f);
  }
}

void LevelStats::spawn_new_enmy() {
  if (GameManager::instance && GameManager::instance->flyingCarActive)
    spawn_any_enemy();
  else
    spawn_ground_single_enemy();
}

void LevelStats::buzzer() {
  if (warning_buzzer) warning_buzzer->SetActive(true);
  if (buzzer_audio_source) buzzer_audio_source->PlayOneShot(warning_buzzer_sound);
  Trace::Event("flying_enemy_warning", {{"level", gameObject().name}});
  Invoke(&LevelStats::off_buzzer, 5.0f);
}

void LevelStats::off_buzzer() {
  if (warning_buzzer) warning_buzzer->SetActive(false);
}
