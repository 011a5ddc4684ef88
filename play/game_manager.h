#pragma once
// The level controller of "GamePlay": reads the stored choices, activates the
// level of the chosen mode, dresses and places the player, types the
// briefing and starts the level timer once the briefing is closed. The
// objective, health, body-switching and super-power rules live in the same
// class and use the same fields.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/kits/radar/radar_minimap.h"
#include "platform/kits/race/race_manager.h"
#include "platform/kits/touch/touch_track_pad.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ss {
class ChaseCamera;
}
class LevelStats;
class ShakeObject;
class Timer;

class GameManager : public ss::Behaviour {
 public:
  using ObjectRef = ss::Ref<ss::GameObject>;
  using ObjectList = std::vector<ObjectRef>;
  using Clip = std::shared_ptr<ss::AudioClip>;

  ObjectRef ShootBtn;
  std::vector<ss::Ref<ss::AudioSource>> TransformationSounds;
  int currentWeapon = 0;
  int unlockedWepaons = 0;
  ObjectRef robotControlsCanvas;
  ObjectRef vehicleTutorialCanvas;
  ObjectRef DontHarmCivilians;
  ObjectRef joystickRegion;
  ss::Ref<ss::Image> img;
  static inline ss::Ref<GameManager> instance;
  ss::Ref<ss::RadarMinimap> Map;
  ObjectRef Effect;
  ObjectList Levels;
  ObjectRef activeLevel;
  ObjectList levelObj;
  ss::Template blast;
  ObjectRef pauseButton;
  ObjectRef missionInstructionBox;
  ss::Ref<ss::Text> missionText;
  ObjectRef superSonicMode;
  ss::Ref<ShakeObject> cameraShake;
  ss::Ref<LevelStats> levelStats;
  ss::Ref<ss::Slider> HealthSlider;
  bool gameOver = false;
  bool deadOnce = true;
  ObjectRef flyingButton;
  ObjectRef robotButton;
  int levelNo = 0;
  int objectiveCount = 0;
  float playerHealth = 0;
  float targetTime = 0;
  std::vector<ss::Ref<ss::Transform>> spawnPoints;
  bool vehiclePlayerActive = false;
  bool robotPlayerActive = false;
  bool flyingCarActive = false;
  // Skin material sets: "One" is pair 0, "Two" pair 1; suffix k is skin k-1.
  ss::MaterialList RobotOneSkin1, RobotOneSkin2, RobotOneSkin3;
  ss::MaterialList RobotTwoSkin1, RobotTwoSkin2, RobotTwoSkin3;
  ss::MaterialList CarOneSkin1, CarOneSkin2, CarOneSkin3;
  ss::MaterialList CarTwoSkin1, CarTwoSkin2, CarTwoSkin3;
  ss::MaterialList CarOneWingsSkin1, CarOneWingsSkin2, CarOneWingsSkin3;
  ss::MaterialList CarTwoWingsSkin1, CarTwoWingsSkin2, CarTwoWingsSkin3;
  ss::MaterialList CarOneAirlinerSkin1, CarOneAirlinerSkin2, CarOneAirlinerSkin3;
  ss::MaterialList CarTwoAirlinerSkin1, CarTwoAirlinerSkin2, CarTwoAirlinerSkin3;
  ss::MaterialList CarOneGunSkin1, CarOneGunSkin2, CarOneGunSkin3;
  ss::MaterialList CarTwoGunSkin1, CarTwoGunSkin2, CarTwoGunSkin3;
  ss::Ref<ss::SkinnedMeshRenderer> Robot;
  ss::Ref<ss::SkinnedMeshRenderer> RobotHead;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMesh1;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMeshHead1;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMesh2;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMeshHead2;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMesh3;
  ss::Ref<ss::SkinnedMeshRenderer> TransformationRobotSkinnedMeshHead3;
  ss::Ref<ss::MeshRenderer> TransformationCarMesh1;
  ss::Ref<ss::MeshRenderer> TransformationCarMesh2;
  ss::Ref<ss::MeshRenderer> TransformationCarMesh3;
  ss::Ref<ss::MeshRenderer> CarOneMeshRender;
  ss::Ref<ss::MeshRenderer> CarTwoMeshRender;
  ss::Ref<ss::MeshRenderer> CarThreeMeshRender;
  std::vector<ss::Ref<ss::MeshRenderer>> wings_right_left;
  std::vector<ss::Ref<ss::MeshRenderer>> wings_airliner;
  std::vector<ss::Ref<ss::MeshRenderer>> guns;
  std::vector<ss::Ref<ss::SkinnedMeshRenderer>> guns_skin;
  ObjectList vehiclePlayer;
  ObjectList flyingCar;
  ObjectRef robotPlayer;
  ObjectList transformations;
  ObjectRef vehiclePlayerCamera;
  ObjectRef flyingCarCamera;
  ObjectRef robotPlayerCamera;
  ObjectRef vehiclePlayerCanvas;
  ObjectRef flyingCarCanvas;
  ObjectRef robotPlayerCanvas;
  ss::Ref<ss::Text> objectCount;
  ObjectRef activeCanvas;
  ObjectRef activeObjective;
  ObjectRef activePlayer;
  ObjectRef activeCamera;
  ss::Ref<Timer> timerRef;
  ss::Ref<ss::AudioSource> myAudio;
  ss::Ref<ss::Text> level_number_text;
  ObjectList multiplayer_GO;
  ObjectList multiplayer_env;
  ss::Ref<ss::RaceManager> race_manager;
  ObjectRef generalUI;
  int mulitpler_selected_level_is = 0;
  int mode_is = -1;
  ObjectRef transform_button;
  int levelNo_truck = 0;
  int levelNo_point = 0;
  ObjectList Levels_Truck;
  ObjectList Levels_Point;
  std::vector<Clip> sirens_sound;
  ObjectRef siren_btn;
  ss::Ref<ss::AudioSource> siren_audio_source;
  bool siren_is_on_off = true;
  std::shared_ptr<ss::Sprite> red_iamge;
  std::shared_ptr<ss::Sprite> green_iamge;
  int counter_for_buzzer = -1;
  bool player_fly_or_not = false;
  ObjectRef warning_buzzer;
  Clip warning_buzzer_sound;
  bool buzzer = false;
  ss::Ref<ss::ChaseCamera> chase_camera;
  float default_camera_distance = 0;
  std::vector<Clip> winAud;
  ss::Ref<ss::AudioSource> win_audio_source;
  ss::Ref<ss::AudioSource> buzzer_audio_source;
  ObjectRef Crosshair_obj;
  bool gun_is_activated = false;
  int total_points_in_level = 0;
  int total_gained_points = 0;
  ss::Ref<ss::Text> points;
  ObjectRef multiplayer_new_screen;
  ss::Ref<ss::Text> rank_text;
  ObjectRef multiplayer_cam_confetti;
  ss::Ref<ss::Slider> trottle_slider;
  ss::Ref<ss::TouchTrackPad> touchTrackPad;
  ss::Ref<ss::Slider> senstivitySlider;

  void Awake() override;
  void Start() override;
  void Update() override;  // the fly warning

  void set_skins_of_players();
  void SetLevelData();
  void SetLevelData_Truck();
  void SetLevelData_point();
  void multiplayer_mode_level_components_assing();
  void reset_level_no();
  ss::Routine LevelAnims();
  ss::Routine Typer(std::string instruction);
  void DeactiveMissionDialog();
  void StartLevel();
  void StartTimer();
  ss::Routine DisablePointer(ss::Ref<ss::Image> pointer);
  void FadeStart();
  ss::Routine FadeImage(bool fadeAway);

  // How a level is won or lost; the result goes to the level UI, which acts
  // on the first report only.
  void UpdateObjective();
  void update_points(int points_to_add);
  void ReducePlayerHealth(float damage);
  void DontHarm();
  void DisbaleDontHarm();
  void play_victory_sounds();
  void play_victory_sounds_multi();
  void stop_victory_sounds();
  // Race mode: the result screen with the player's rank.
  void multiplayer_race_end(int rank);
  void off_multiplayer_race_end();

 private:
  void StartUp();              // per mode, as stored
  void CountOwnedWeapons();    // step A of the start-up
  void PreparePlayer();        // step B
  void ApplySensitivity();     // step C
  void ShowObjectiveCount();   // step D
  void ApplyTransformButtonRule();
  void SetLevelNumberLabel(int storedLevel);
  // Activates levels[index]; false when it carries no statistics.
  bool ActivateLevel(const ObjectList& levels, int index, const char* mode);
  // Mission and truck levels: first objective, robot at the first spawn
  // point, introduction. Points levels differ in spawn point and target.
  void BeginObjectiveLevel();
  void UseRobotBody();
  void PlaceRobot(const ss::Transform* spawn);
  void LevelWon();
  void ReportResult(bool won, float delaySeconds);
};
