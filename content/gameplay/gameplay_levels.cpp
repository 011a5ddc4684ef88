// The level objects of each mode, made from the level tables, and the race
// environments.
#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/level_tables.h"
#include "platform/engine/template.h"
#include "platform/kits/race/race_manager.h"
#include "play/level_stats.h"

using namespace ss;

namespace {

// Makes one child per position, named by prefix and index from 0, in the level's local
// coordinates. An empty list gives an empty result.
std::vector<Ref<GameObject>> Places(GameObject* level, const std::string& prefix, const std::vector<glm::vec3>& at) {
  std::vector<Ref<GameObject>> out;
  for (size_t i = 0; i < at.size(); ++i) {
    GameObject* p = MakeObject(prefix + std::to_string(i), level);
    p->transform().SetLocalPosition(at[i]);
    out.push_back(p);
  }
  return out;
}

// Turns one table row into an inactive level object whose statistics hold the row's values and
// references to the markers made under it.
GameObject* MakeLevel(GamePlayBuild& b, GameObject* parent, const LevelRow& row, const std::string& name) {
  GameObject* level = MakeObject(name, parent, false);
  auto* stats = level->AddComponent<LevelStats>();
  stats->time = row.time;
  stats->reward = row.reward;
  stats->missionText = row.missionText;
  stats->objectiveString = row.objectiveString;
  stats->max_count = row.max_count;
  for (const std::string& o : row.objectives) stats->objectives.push_back(MakeObject(o, level, false));
  for (auto& p : Places(level, "SpawnPoint", row.spawnPoints)) stats->spawnPoints.push_back(&p->transform());
  // These are the registered templates, not children of the level, so each name in the row has to
  // be registered.
  for (const std::string& e : row.enemies) stats->enemies.push_back(Templates::Get(e));
  stats->enemies_spawn = Places(level, "EnemySpawn", row.enemies_spawn);
  stats->croco_spawn_objs = Places(level, "RaptorSpawn", row.croco_spawn);
  stats->tank_spawn_objs = Places(level, "TankSpawn", row.tank_spawn);
  // Relies on BuildHud having made the warning and on the controller carrying its audio source.
  stats->warning_buzzer = b.gm->warning_buzzer;
  stats->buzzer_audio_source = b.controller->GetComponent<AudioSource>();
  return level;
}

}  // namespace

void BuildLevels(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  const LevelTables& t = Tables();
  GameObject* mission = MakeObject("MissionLevels", b.controller);
  for (auto& row : t.mission.rows) gm.Levels.push_back(MakeLevel(b, mission, row, row.name));
  GameObject* truck = MakeObject("TruckLevels", b.controller);
  for (auto& row : t.truck.rows) gm.Levels_Truck.push_back(MakeLevel(b, truck, row, row.name));
  // The damage model finds the points level by this name.
  GameObject* points = MakeObject("PointLevels", b.controller);
  for (auto& row : t.points.rows) gm.Levels_Point.push_back(MakeLevel(b, points, row, "PointBasedLevel"));
  // Points levels differ only in their target, which comes from the level
  // index: the arenas built serve all hundred indexes in turn.
  const size_t arenas = gm.Levels_Point.size();
  // The count is taken before the loop because the list grows inside it, and the test for zero
  // protects the remainder. With 3 arenas, index 3 gets arena 0 and index 4 arena 1. The added
  // entries refer to the same objects, so a change to one arena shows at every index that shares
  // it.
  for (size_t i = arenas; arenas > 0 && i < LevelStats::kLevelsPerMode; ++i)
    gm.Levels_Point.push_back(gm.Levels_Point[i % arenas]);
}

// Needs the canvas for the race HUD, and must come before BuildLevelRules, which puts a finish
// line in each environment listed here.
void BuildRace(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  gm.race_manager = MakeObject("RaceManager", nullptr)->AddComponent<RaceManager>();
  GameObject* env = MakeObject("RaceTrack0", nullptr, false);
  GameObject* path = MakeObject("Path", env, false);
  // Eight points, 45 degrees apart, on an ellipse reaching 120 along x and 80 along z. Point 0 is
  // at (120, 0, 0), where the finish line goes, and point 2 is at about (0, 0, 80).
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) / 8.0f * 6.2831853f;
    MakeObject("Point" + std::to_string(i), path)->transform().SetLocalPosition({120 * std::cos(a), 0, 80 * std::sin(a)});
  }
  GameObject* starts = MakeObject("Starts", env, false);
  // Four places side by side at x 120, 124, 128 and 132. With z at -6 they lie just behind the
  // line, as the path leaves point 0 towards positive z.
  for (int i = 0; i < 4; ++i) MakeObject("Start" + std::to_string(i), starts)->transform().SetLocalPosition({120.0f + 4 * i, 0, -6});
  gm.multiplayer_env.push_back(env);
  gm.multiplayer_GO.push_back(MakeObject("RaceHud", b.canvas, false));
  gm.multiplayer_cam_confetti = MakeObject("Confetti", nullptr, false);
}
