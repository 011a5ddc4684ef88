// Level controller: start-up per mode and the activation of the chosen level.
#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/store/settings.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "play/timer.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"
#include "progress/stored_index.h"

using namespace ss;

namespace {
// StartUp names points, race and truck in its switch; mission is its default branch.
constexpr int kModeMission = 0, kModeRace = 1, kModeTruck = 2, kModePoints = 3;
constexpr int kRobotWeapons = 4;
constexpr float kHealthMax = 500;
}  // namespace

void GameManager::Awake() { instance = this; }

// The trace comes after StartUp because mode_is and the labels it reports are filled there. A
// label missing from the scene is reported as an empty string.
void GameManager::Start() {
  StartUp();
  auto label = [](const Ref<Text>& t) { return t ? t->text : std::string(); };
  Trace::Event("level_start", {{"mode", mode_is},
                               {"label", label(level_number_text)},
                               {"objectives", mode_is == kModePoints ? label(points) : label(objectCount)}});
}

// Each branch reads its stored level index first, since the label, the button rule and the level
// data all use it. PreparePlayer comes before the level data, so myAudio and timerRef are set when
// LevelAnims starts. Race mode goes its own way, with no robot, weapons or sensitivity.
void GameManager::StartUp() {
  set_skins_of_players();
  mode_is = ReadStoredIndex(keys::mode_is, 4);
  switch (mode_is) {
    case kModePoints:
      Show(siren_btn, false);
      CountOwnedWeapons();
      currentWeapon = ReadStoredIndex(keys::currentRobotGun, kRobotWeapons);
      levelNo_point = ReadStoredIndex(keys::selected_point_level_is, Levels_Point.size());
      SetLevelNumberLabel(levelNo_point);
      PreparePlayer();
      SetLevelData_point();
      ApplySensitivity();
      break;
    case kModeRace:
      multiplayer_mode_level_components_assing();
      break;
    case kModeTruck:
      Show(siren_btn, false);
      CountOwnedWeapons();
      levelNo_truck = ReadStoredIndex(keys::selected_truck_level_is, Levels_Truck.size());
      SetLevelNumberLabel(levelNo_truck);
      PreparePlayer();
      SetLevelData_Truck();
      // Has to follow SetLevelData_Truck, which sets levelStats; any earlier and the total would
      // read 0.
      ShowObjectiveCount();
      ApplySensitivity();
      break;
    default:
      Show(siren_btn, false);
      CountOwnedWeapons();
      currentWeapon = ReadStoredIndex(keys::currentRobotGun, kRobotWeapons);
      levelNo = ReadStoredIndex(keys::CurrentLevel, Levels.size());
      ApplyTransformButtonRule();
      SetLevelNumberLabel(levelNo);
      PreparePlayer();
      SetLevelData();
      ShowObjectiveCount();
      ApplySensitivity();
      break;
  }
}

// Stores the highest owned weapon index rather than a count: the search runs down from 3, so
// owning weapons 0 and 2 gives 2. With none owned the field keeps its value.
void GameManager::CountOwnedWeapons() {
  for (int w = kRobotWeapons - 1; w >= 0; --w) {
    if (PlayerPrefsManager::GetRobotGunStatus(w)) {
      unlockedWepaons = w;
      return;
    }
  }
}

void GameManager::PreparePlayer() {
  robotPlayerActive = true;
  myAudio = gameObject().GetComponent<AudioSource>();
  timerRef = gameObject().GetComponent<Timer>();
  if (HealthSlider) HealthSlider->maxValue = kHealthMax;
}

// The pad and the slider get the same stored value, so the slider shows the smoothing in effect.
void GameManager::ApplySensitivity() {
  float s = Settings::GetFloat(keys::Senstivity, keys::SenstivityDefault);
  if (touchTrackPad) touchTrackPad->touchSmoothing = s;
  if (senstivitySlider) senstivitySlider->SetValue(s);
}

// With no objective done out of three this reads "0/3"; without level statistics the total is 0.
void GameManager::ShowObjectiveCount() {
  size_t total = levelStats ? levelStats->objectives.size() : 0;
  if (objectCount) objectCount->text = std::to_string(objectiveCount) + "/" + std::to_string(total);
}

// Three-way rule on the zero-based levelNo: level 2 stops the button's animation, the listed
// levels start it, and on other levels the animator stays as the scene set it.
void GameManager::ApplyTransformButtonRule() {
  if (!transform_button) return;
  auto* anim = transform_button->GetComponent<Animator>();
  if (!anim) return;
  if (levelNo == 2) {
    anim->SetEnabled(false);
  } else if (levelNo == 1 || levelNo == 3 || levelNo == 13 || levelNo == 24 || levelNo == 34) {
    anim->SetEnabled(true);
  }
}

// Stored levels count from 0 and the player's from 1, so stored level 4 shows as "Level no 5".
void GameManager::SetLevelNumberLabel(int storedLevel) {
  if (level_number_text) level_number_text->text = "Level no " + std::to_string(storedLevel + 1);
}

// Keeps the active canvas, camera and player in step with what is shown; UIManager later finds the
// player's motor through activePlayer.
void GameManager::UseRobotBody() {
  Show(robotPlayerCanvas, true);
  Show(robotPlayerCamera, true);
  activeCanvas = robotPlayerCanvas;
  activeCamera = robotPlayerCamera;
  activePlayer = robotPlayer;
}

// The robot is moved before it is shown, so it does not appear at its old place first. A null
// spawn leaves its position alone, and it is still shown.
void GameManager::PlaceRobot(const Transform* spawn) {
  if (robotPlayer && spawn) robotPlayer->transform().SetPosition(spawn->position());
  Show(robotPlayer, true);
}

// Callers must stop on false: true is the only promise that levelStats can be dereferenced. An
// empty list, an empty slot or a level object without LevelStats gives false. The index must lie
// inside the list, so callers read it with the list's size as the limit.
bool GameManager::ActivateLevel(const ObjectList& levels, int index, const char* mode) {
  if (levels.empty()) return false;
  activeLevel = levels[static_cast<size_t>(index)];
  Show(activeLevel, true);  // wakes its LevelStats, which spawns the first enemies
  levelStats = activeLevel ? activeLevel->GetComponent<LevelStats>() : nullptr;
  Trace::Event("level_activated", {{"mode", mode}, {"level", index}, {"object", activeLevel ? activeLevel->name : ""}});
  return static_cast<bool>(levelStats);
}

// Needs the levelStats that ActivateLevel just found. An objectiveCount past the end of the list
// shows no objective, yet the robot is still placed at the first spawn point and the level
// animation still runs.
void GameManager::BeginObjectiveLevel() {
  levelObj = levelStats->objectives;
  spawnPoints = levelStats->spawnPoints;
  if (static_cast<size_t>(objectiveCount) < levelObj.size()) {
    activeObjective = levelObj[static_cast<size_t>(objectiveCount)];
    Show(activeObjective, true);
    Trace::Event("objective_shown",
                 {{"index", objectiveCount}, {"object", activeObjective ? activeObjective->name : ""}});
  }
  UseRobotBody();
  PlaceRobot(spawnPoints.empty() ? nullptr : spawnPoints.front().get());
  StartCoroutine(LevelAnims());
}

void GameManager::SetLevelData() {
  if (Map) Map->radarRange = levelNo == 0 ? 200.0f : 1500.0f;
  if (levelNo == 0 && robotControlsCanvas) {
    Transform& controls = robotControlsCanvas->transform();
    // On the first level only children 0 and 1 of the controls stay as they are; with five
    // children, 2, 3 and 4 are hidden. The order of the children in the scene therefore matters.
    for (int i = 2; i < controls.childCount(); ++i) controls.GetChild(i)->gameObject().SetActive(false);
  }
  if (ActivateLevel(Levels, levelNo, "mission")) BeginObjectiveLevel();
}

void GameManager::SetLevelData_Truck() {
  if (Map) Map->radarRange = 1500;
  if (ActivateLevel(Levels_Truck, levelNo_truck, "truck")) BeginObjectiveLevel();
}

// Unlike the objective levels, this one shows no objective and picks a random spawn point.
void GameManager::SetLevelData_point() {
  if (Map) Map->radarRange = 1500;
  if (!ActivateLevel(Levels_Point, levelNo_point, "points")) return;
  spawnPoints = levelStats->spawnPoints;
  const auto& table = levelStats->points_to_clear;
  // LevelStats fills this table in Awake, so it is read only after activation. It starts at 500
  // and grows by 200 a level: index 3 gives 1100. An index beyond the table gives a target of 0.
  total_points_in_level = static_cast<size_t>(levelNo_point) < table.size() ? table[static_cast<size_t>(levelNo_point)] : 0;
  total_gained_points = 0;
  if (points) points->text = "0/" + std::to_string(total_points_in_level);
  UseRobotBody();
  const Transform* spawn = nullptr;
  // The upper bound is exclusive: four spawn points give 0 to 3, so the index stays in the list.
  if (!spawnPoints.empty()) spawn = spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))].get();
  PlaceRobot(spawn);
  StartCoroutine(LevelAnims());
}

void GameManager::multiplayer_mode_level_components_assing() {
  // Hiding every environment first leaves only the chosen one showing, whatever the scene had
  // switched on.
  for (auto& env : multiplayer_env) Show(env, false);
  mulitpler_selected_level_is = ReadStoredIndex(keys::selected_multi_level_is, multiplayer_env.size());
  SetLevelNumberLabel(mulitpler_selected_level_is);
  if (!multiplayer_env.empty()) {
    Ref<GameObject> env = multiplayer_env[static_cast<size_t>(mulitpler_selected_level_is)];
    Show(env, true);
    if (env) {
      // The environment's child order is a contract: child 0 holds the path and child 1 the
      // starting places. Swapping them in the scene would hand race_manager the wrong containers.
      Transform* path = env->transform().GetChild(0);
      Transform* starts = env->transform().GetChild(1);
      if (path) path->gameObject().SetActive(true);
      if (starts) starts->gameObject().SetActive(true);
      if (race_manager) {
        race_manager->pathContainer = path;
        race_manager->spawnpointContainer = starts;
      }
    }
    Trace::Event("level_activated", {{"mode", "race"}, {"level", mulitpler_selected_level_is}});
  }
  int pair = ReadStoredIndex(keys::currentPlayer, vehiclePlayer.size());
  if (!vehiclePlayer.empty()) Show(vehiclePlayer[static_cast<size_t>(pair)], true);
  Show(vehiclePlayerCamera, true);
  for (auto& o : multiplayer_GO) Show(o, true);
}

// Rewrites only the label, from the settings as they are now; the level index fields and the
// running level do not change.
void GameManager::reset_level_no() {
  if (!level_number_text) return;
  switch (mode_is) {
    case kModeTruck:
      SetLevelNumberLabel(Settings::GetInt(keys::selected_truck_level_is));
      break;
    case kModeRace:
      SetLevelNumberLabel(Settings::GetInt(keys::selected_multi_level_is));
      break;
    case kModeMission:
      SetLevelNumberLabel(Settings::GetInt(keys::CurrentLevel));
      break;
    default:
      break;  // points mode keeps its label
  }
}
