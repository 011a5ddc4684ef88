// Level controller: the introduction (briefing typed letter by letter), the
// start of the level clock, and the full-screen fades.
#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "play/timer.h"

using namespace ss;

namespace {
constexpr double kTypeInterval = 0.04;  // real seconds per briefing character
}

// In the tutorial the joystick region is off for one frame and then comes back with its second
// child shown. The briefing starts after that frame in every mode.
Routine GameManager::LevelAnims() {
  bool tutorial = mode_is == 0 && levelNo == 0;
  if (tutorial && joystickRegion) joystickRegion->SetActive(false);
  if (pauseButton) pauseButton->SetActive(true);
  co_await NextFrame();
  if (tutorial && joystickRegion) {
    joystickRegion->SetActive(true);
    if (Transform* hand = joystickRegion->transform().GetChild(1)) hand->gameObject().SetActive(true);
  }
  if (levelStats) StartCoroutine(Typer(levelStats->missionText));
}

// The text is taken by value because the coroutine outlives the call. Letters are appended to
// whatever missionText already holds.
Routine GameManager::Typer(std::string instruction) {
  if (missionInstructionBox) missionInstructionBox->SetActive(true);
  // Real seconds keep the typing speed independent of the time scale.
  co_await RealSeconds(kTypeInterval);
  for (char c : instruction) {
    // Checked for every letter, as the text may have gone during the wait.
    if (!missionText) co_return;
    if (auto* typing = missionText->gameObject().GetComponent<AudioSource>()) typing->Play();
    missionText->text.push_back(c);
    Trace::Event("briefing_char", {{"char", std::string(1, c)}, {"length", missionText->text.size()}});
    co_await RealSeconds(kTypeInterval);
  }
}

void GameManager::DeactiveMissionDialog() {
  if (missionInstructionBox) missionInstructionBox->SetActive(false);
  Time::SetTimeScale(1);
  StartLevel();
}

void GameManager::StartLevel() {
  // Without statistics the timer is started with 0.
  targetTime = levelStats ? levelStats->time : 0;
  StartTimer();
}

void GameManager::StartTimer() {
  if (timerRef) timerRef->StartTimer(targetTime);
}

Routine GameManager::DisablePointer(Ref<Image> pointer) {
  co_await Seconds(4);
  if (pointer) pointer->SetEnabled(false);
}

void GameManager::FadeStart() { StartCoroutine(FadeImage(true)); }

// Fading away goes from opaque black to clear, the other way from clear to opaque white; both end
// by deactivating the image.
Routine GameManager::FadeImage(bool fadeAway) {
  if (!img) co_return;
  img->gameObject().SetActive(true);
  if (activePlayer) {
    // The player goes through its deactivate/activate handling, placement kept.
    activePlayer->SetActive(false);
    activePlayer->SetActive(true);
  }
  float i = fadeAway ? 1.0f : 0.0f;
  for (;;) {
    if (!img) co_return;
    img->color = fadeAway ? glm::vec4(0, 0, 0, i) : glm::vec4(1, 1, 1, i);
    // A fade takes about one second of deltaTime. With steps of 0.25 the alpha goes 1, 0.75, 0.5,
    // 0.25, 0, and the next value, -0.25, ends it.
    i += fadeAway ? -Time::deltaTime() : Time::deltaTime();
    if (fadeAway ? i < 0 : i > 1) {
      img->gameObject().SetActive(false);
      co_return;
    }
    co_await NextFrame();
  }
}
