// Level UI: the result of a level.
#include "play/ui_manager.h"

#include "behaviours/vehicle_audio_off.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "platform/kits/shooter/shooter_motor.h"
#include "platform/services/analytics.h"
#include "platform/store/settings.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"

using namespace ss;

namespace {
constexpr int kModeMission = 0, kModeTruck = 2, kModePoints = 3;
constexpr int kLastLevel = 99;
constexpr int kWonPlacement = 3, kLostPlacement = 4;


void Interstitial(int placement) {
  if (auto* ads = AdvertService::Instance()) ads->ShowInterstitial(placement);
}

void Progression(const std::string& name) {
  if (auto* a = AnalyticsService::Instance()) a->ProgressionEvent(ProgressionStatus::Start, name);
}
}  // namespace

void VehicleSoundsOff() {
  if (auto* r = vehicle_audio_off::Lookup()) r->off_all_audio_sources();
}

void VehicleSoundsOn() {
  if (auto* r = vehicle_audio_off::Lookup()) r->on_all_audio_sources();
}

void UIManager::Awake() {
  Time::SetTimeScale(1);
  instance = this;
  AudioListener::volume = 1;
  gameManager = gameObject().GetComponent<GameManager>();
}

int UIManager::LevelReward() const {
  const GameManager* gm = gameManager.get();
  const LevelStats* stats = gm && gm->activeLevel ? gm->activeLevel->GetComponent<LevelStats>() : nullptr;
  return stats ? stats->reward : 0;
}

Routine UIManager::GameOverUI(bool result, float delayTime) {
  // Every report plays its sound at once.
  Show(Crosshair_obj, false);
  VehicleSoundsOff();
  GameManager* gm = gameManager.get();
  if (result) {
    if (auto* own = gameObject().GetComponent<AudioSource>()) own->Stop();
    if (gm) gm->play_victory_sounds();
  } else if (gm && gm->myAudio && loseAud) {
    gm->myAudio->PlayOneShot(loseAud);
  }
  const bool acts = gameOverOnce;
  Trace::Event("game_over_ui", {{"result", result}, {"delay", delayTime}, {"acts", acts}});
  // The first report claims the result before its delay, so that a death
  // reported just after a win (2 s against 3 s) cannot overtake the win.
  if (!acts) co_return;
  gameOverOnce = false;

  // The routine runs on the caller's behaviour, which may outlive this one.
  Ref<UIManager> self(this);
  co_await Seconds(delayTime);
  if (!self) co_return;
  gm = gameManager.get();
  if (gm && gm->activePlayer)
    if (auto* motor = gm->activePlayer->GetComponent<ShooterMotor>()) motor->equipped = true;
  StopAllAudios();
  if (result)
    ShowWon();
  else
    ShowLost();
  Time::SetTimeScale(0);
  Trace::Event("game_over_shown", {{"result", result},
                                   {"coins", PlayerPrefsManager::GetPlayerCoins()},
                                   {"timeScale", Time::timeScale()}});
}

void UIManager::ShowWon() {
  Show(WinDialouge, true);
  for (auto& b : levelendbuttons) Show(b, false);
  const int reward = LevelReward();
  StartCoroutine(AddTotalCoins(reward));
  PlayerPrefsManager::SetPlayerCoins(PlayerPrefsManager::GetPlayerCoins() + static_cast<float>(reward));
  // The last level of a mode has no next one to go to or to unlock.
  auto unlockOrHideNext = [this](std::string_view levelKey, void (UIManager::*unlock)()) {
    if (Settings::GetInt(levelKey) == kLastLevel)
      Show(Next, false);
    else
      (this->*unlock)();
  };
  switch (Settings::GetInt(keys::mode_is)) {
    case kModePoints:
      unlockOrHideNext(keys::selected_point_level_is, &UIManager::UnlockLevelPoint);
      break;
    case kModeTruck:
      unlockOrHideNext(keys::selected_truck_level_is, &UIManager::UnlockLevel_truck);
      break;
    case kModeMission:
      unlockOrHideNext(PlayerPrefsManager::activeLevel, &UIManager::UnlockLevel);
      break;
    default:
      break;  // race results are settled at the finish line
  }
  Progression("Level " + std::to_string(gameManager ? gameManager->levelNo : 0) + " Won");
  Interstitial(kWonPlacement);
}

void UIManager::ShowLost() {
  Show(LoseDialouge, true);
  Progression("Level " + std::to_string(gameManager ? gameManager->levelNo : 0) + " Lost");
  Interstitial(kLostPlacement);
}
