// Level UI: the ways out of a level, each through the loading screen.
#include <algorithm>

#include "frontend/main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/store/settings.h"
#include "play/game_manager.h"
#include "play/ui_manager.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"

using namespace ss;

namespace {
constexpr int kModeMission = 0, kModeTruck = 2, kModePoints = 3;
constexpr int kAdvanceUpTo = 100;  // the next-level action stores +1 while at most this
constexpr int kNextLevelPlacement = 4;

void Advance(std::string_view key) {
  int n = Settings::GetInt(key);
  if (n <= kAdvanceUpTo) Settings::SetInt(key, n + 1);
}
}  // namespace

void UIManager::Leave(const std::string& scene) {
  VehicleSoundsOff();
  Time::SetTimeScale(1);
  StartCoroutine(Loading(scene));
}

void UIManager::Restart() {
  if (Crosshair_obj) Crosshair_obj->SetActive(false);
  Leave("GamePlay");
}

void UIManager::newnextlevellistner() {
  if (auto* ads = AdvertService::Instance()) ads->ShowInterstitial(kNextLevelPlacement);
  NextLevel();
}

void UIManager::NextLevel() {
  const int mode = Settings::GetInt(keys::mode_is);
  VehicleSoundsOff();
  Time::SetTimeScale(1);
  if (mode == kModePoints) {
    Advance(keys::selected_point_level_is);
  } else if (mode == kModeTruck) {
    Advance(keys::selected_truck_level_is);
  } else if (mode == kModeMission) {
    int level = PlayerPrefsManager::GetCurrentLevel();
    if (level <= kAdvanceUpTo) PlayerPrefsManager::SetCurrentLevel(level + 1);
  }  // a race replays the same race
  if (auto* own = gameObject().GetComponent<AudioSource>()) own->Play();
  if (gameManager) {
    gameManager->stop_victory_sounds();
    gameManager->reset_level_no();
  }
  StartCoroutine(Loading("GamePlay"));
}

void UIManager::goto_level_selection() {
  if (clicked) return;  // a second press must not start a second load
  clicked = true;
  AudioListener::volume = 1;
  Leave("LevelSelection");
}

void UIManager::Menu() {
  AudioListener::volume = 1;
  Leave("CarRobotSelection");
}

void UIManager::Menu_mode_selection() {
  MainMenu::mode_selection_on = true;
  AudioListener::volume = 1;
  Leave("CarRobotSelection");
}

Routine UIManager::Loading(std::string LevelName) {
  if (LoadingDialouge) LoadingDialouge->SetActive(true);
  asyncLevelLoad = World::Current().LoadSceneAsync(LevelName);
  if (!asyncLevelLoad) co_return;  // no such scene: the world traced it
  // A plain frame loop: a condition capturing the load would be a temporary
  // of the co_await, which this compiler may destroy twice when the routine
  // ends while waiting (as it does here, with the scene it belongs to).
  auto load = asyncLevelLoad;
  while (!load->isDone) co_await NextFrame();
}

void UIManager::FixedUpdate() {
  if (!asyncLevelLoad) return;
  if (!LoadingFiller) {
    Debug::Log("Async not loaded!");
    return;
  }
  float fill = std::clamp(asyncLevelLoad->progress, 0.0f, 1.0f);
  if (fill != LoadingFiller->fillAmount) Trace::Event("loading_bar", {{"fill", fill}});
  LoadingFiller->fillAmount = fill;
}
