#pragma once
// One level's configuration and its own enemy spawning: a batch of ground
// enemies when the level is activated, and in points levels a replacement
// after every kill, with a warning when the first flying enemy appears.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/ui/text.h"

class LevelStats : public ss::Behaviour {
 public:
  using ObjectRef = ss::Ref<ss::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  std::vector<int> points_to_clear;
  float time = 0;
  ObjectList animScene;
  std::vector<float> scenesTime;
  ObjectList objectives;
  std::vector<std::string> objectiveString;
  ss::Ref<ss::Text> Instructions;
  std::vector<ss::Ref<ss::Transform>> spawnPoints;
  std::string missionText;
  int reward = 500;
  ObjectList Players;
  ObjectList Canvas;
  ObjectList Cameras;
  ObjectList DummyObjects;
  std::vector<ss::Template> enemies;
  ObjectList enemies_spawn;
  ObjectList flying_path;
  int max_count = 0;
  ObjectRef spawning_obj;
  ObjectList croco_spawn_objs;
  ObjectList tank_spawn_objs;
  int random_number = 0;
  ObjectRef tank_points;
  ObjectRef croco_points;
  ObjectRef warning_buzzer;
  std::shared_ptr<ss::AudioClip> warning_buzzer_sound;
  ss::Ref<ss::AudioSource> buzzer_audio_source;
  bool buzzer_bool = false;

  static constexpr int kLevelsPerMode = 100;
  static constexpr int kRaptor = 1;
  static constexpr int kGroundTank = 5;
  static constexpr int kAnyTank = 4;

  void Awake() override;

  void spawn_ground_enemy();
  void spawn_new_enmy();
  void spawn_any_enemy();
  void spawn_ground_single_enemy();
  void buzzer();
  void off_buzzer();

 private:
  void FillPointsTable();
  // Creates enemies[kind] at the place for that kind; the tank kind differs
  // between ground and any-kind spawns.
  ss::GameObject* SpawnKind(int kind, int tankKind);
  ss::GameObject* PlaceFor(int kind, int tankKind);
};
