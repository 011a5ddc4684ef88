#pragma once
// The in-level user interface: the result dialogs with the coin award and
// the double-coins offer, the unlocking of the next level, pause and resume,
// and every way out of a level through the loading screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/advert_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GameManager;

class UIManager : public ss::Behaviour {
 public:
  using ObjectRef = ss::Ref<ss::GameObject>;
  using Clip = std::shared_ptr<ss::AudioClip>;

  static inline ss::Ref<UIManager> instance;
  std::vector<ObjectRef> Controls;
  ObjectRef PauseDialouge;
  ObjectRef LoadingDialouge;
  ss::Ref<ss::Image> LoadingFiller;
  ObjectRef WinDialouge;
  ObjectRef LoseDialouge;
  ObjectRef Next;
  bool gameOverOnce = true;
  Clip loseAud;
  std::vector<ss::Ref<ss::AudioSource>> stopAudios;
  std::shared_ptr<ss::AsyncOperation> asyncLevelLoad;
  ObjectRef Crosshair_obj;
  ss::Ref<ss::Text> game_win_coins_text;
  ObjectRef double_coins_btn;
  std::vector<Clip> voice_overs;
  ss::Ref<ss::AudioSource> voice_over_AS;
  bool clicked = false;
  std::vector<ObjectRef> levelendbuttons;
  ss::Ref<ss::AudioSource> coins_counter;
  Clip coins_counter_clip;

  void Awake() override;
  void OnEnable() override;   // listens for watched rewarded videos
  void OnDisable() override;
  void FixedUpdate() override;  // the loading bar follows the load

  // The level is over: result true = won. The first report of a play claims
  // the result; it shows after delayTime seconds of game time. Later reports
  // only play their sound.
  ss::Routine GameOverUI(bool result, float delayTime);

  // Coins: the count-up on real time, the double-coins video and its payment.
  ss::Routine AddTotalCoins(int amount);
  void CallForReward();
  void double_coins();
  void buttons_enable();
  void UnlockLevel();
  void UnlockLevelPoint();
  void UnlockLevel_truck();

  // Pause, sound and controls.
  void Pause();
  void Resume();
  void StopAllAudios();
  void ResumeAllAudios();
  void DisableAllControls();
  void play_voice_over_sound();
  void play_sound_VO();
  // The objectives dialog does not pause the play.
  void PauseForObjectives() {}
  void ResumeFromObjectives() {}

  // Ways out, each through the loading screen.
  void Restart();
  void newnextlevellistner();
  void NextLevel();
  void goto_level_selection();
  void Menu();
  void Menu_mode_selection();
  ss::Routine Loading(std::string LevelName);

 protected:
  ss::Ref<GameManager> gameManager;

 private:
  void ShowWon();
  void ShowLost();
  int LevelReward() const;
  void Leave(const std::string& scene);
  ss::AdvertService* rewardSource_ = nullptr;  // compared, never read
  ss::AdvertService::ListenerId rewardListener_ = 0;
};

// The level UI's one way to the vehicle sound registry.
void VehicleSoundsOff();
void VehicleSoundsOn();
