// The level's on-screen controls, labels and the briefing box.
#include "content/gameplay/gameplay_build.h"
#include "platform/anim/animator.h"
#include "platform/kits/radar/radar_minimap.h"
#include "platform/kits/touch/touch_track_pad.h"
#include "platform/ui/image.h"

using namespace ss;

// Needs b.gm and b.timer already set, and makes the canvas that the later steps attach to.
// LayoutScreen finds these widgets by name path, so a renamed one loses its place on the screen
// unless its row in kScreen changes as well.
void BuildHud(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  // The OK handler holds this reference and tests it on click, so a click after the controller is
  // gone does nothing.
  Ref<GameManager> rgm(b.gm);
  b.canvas = MakeObject("Canvas", nullptr);
  GameObject* c = b.canvas;

  // The control groups start inactive, so nothing of them shows until play code turns one on.
  GameObject* robotCanvas = MakeObject("RobotCanvas", c, false);
  GameObject* controls = MakeObject("RobotControls", robotCanvas);
  for (const char* n : {"MoveStick", "LookPad", "FireButton", "JumpButton", "GunButton", "PowerButton"})
    MakeObject(n, controls);
  gm.robotPlayerCanvas = robotCanvas;
  gm.robotControlsCanvas = controls;
  gm.ShootBtn = controls->transform().Find("FireButton")->gameObject();
  gm.vehiclePlayerCanvas = MakeObject("CarCanvas", c, false);
  gm.flyingCarCanvas = MakeObject("FlyingCarCanvas", c, false);
  gm.vehicleTutorialCanvas = MakeObject("CarTutorialCanvas", c, false);
  gm.generalUI = MakeObject("GeneralUI", c, false);

  GameObject* joystick = MakeObject("JoystickRegion", c);
  MakeObject("Stick", joystick);
  MakeObject("TutorialHand", joystick, false);
  gm.joystickRegion = joystick;

  // No handler yet: BuildDialogs adds the Pause listener to this button, which is why this step
  // has to come first.
  gm.pauseButton = MakeButton("PauseButton", c, nullptr)->gameObject();
  gm.pauseButton->SetActive(false);

  GameObject* box = MakeObject("MissionBox", c, false);
  Text* missionText = MakeText("MissionText", box);
  missionText->gameObject().AddComponent<AudioSource>();
  MakeButton("OkButton", box, [rgm] {
    if (rgm) rgm->DeactiveMissionDialog();
  });
  gm.missionInstructionBox = box;
  gm.missionText = missionText;

  gm.level_number_text = MakeText("LevelLabel", c);
  gm.objectCount = MakeText("ObjectiveCount", c);
  gm.points = MakeText("Points", c);
  // Both bars start full: health at 500 of 500, time at 300 of 300.
  gm.HealthSlider = MakeSlider("HealthBar", c, 0, 500, 500);
  b.timer->timeSlider = MakeSlider("TimeBar", c, 0, 300, 300);
  // The range starts at 0.1 rather than 0, which keeps the lowest setting above zero.
  gm.senstivitySlider = MakeSlider("SensitivitySlider", c, 0.1f, 3.0f, 1.0f);
  gm.trottle_slider = MakeSlider("ThrottleSlider", c, 0, 1, 0);

  // Opaque black, but inactive, so it covers nothing until it is switched on.
  Image* fade = MakeObject("Fade", c, false)->AddComponent<Image>();
  fade->color = {0, 0, 0, 1};
  gm.img = fade;

  gm.siren_btn = MakeButton("SirenButton", c, nullptr)->gameObject();
  GameObject* transformButton = &MakeButton("TransformButton", c, nullptr)->gameObject();
  transformButton->AddComponent<Animator>();
  gm.transform_button = transformButton;
  gm.Crosshair_obj = MakeObject("Crosshair", c, false);
  gm.DontHarmCivilians = MakeObject("DontHarmCivilians", c, false);
  // MakeLevel copies this reference into every level's statistics, so it must exist before
  // BuildLevels runs.
  gm.warning_buzzer = MakeObject("FlyWarning", c, false);
  gm.touchTrackPad = MakeObject("LookPad", c)->AddComponent<TouchTrackPad>();
  gm.Map = MakeObject("Radar", c)->AddComponent<RadarMinimap>();
  // BuildDialogs adds the result's buttons only if this object exists.
  gm.multiplayer_new_screen = MakeObject("RaceResult", c, false);
  gm.rank_text = MakeText("Rank", &*gm.multiplayer_new_screen);
}
