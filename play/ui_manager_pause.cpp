// Level UI: pause and resume, muting the scene, the controls and the
// voice-over remarks.
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "play/game_manager.h"
#include "play/ui_manager.h"

using namespace ss;

namespace {
constexpr int kPausePlacement = 2;
constexpr float kVoiceOverDelay = 1;
// Matched against the name of the object that carries the source, not the name of its clip.
constexpr const char* kNeverMuted = "win_aud";
}  // namespace

// The advert request comes last, when the dialogue is up and the time scale is already 0, so a
// build without an advert service pauses just the same.
void UIManager::Pause() {
  Show(Crosshair_obj, false);
  VehicleSoundsOff();
  Show(PauseDialouge, true);
  Time::SetTimeScale(0);
  Trace::Event("paused", {{"timeScale", Time::timeScale()}});
  if (auto* ads = AdvertService::Instance()) ads->ShowInterstitial(kPausePlacement);
}

// The crosshair returns only while gun_is_activated holds, so pausing without the gun out doesn't
// leave a crosshair behind on resume.
void UIManager::Resume() {
  if (gameManager && gameManager->gun_is_activated) Show(Crosshair_obj, true);
  VehicleSoundsOn();
  Show(PauseDialouge, false);
  Time::SetTimeScale(1);
  Trace::Event("resumed", {{"timeScale", Time::timeScale()}});
}

// Sources in stopAudios are muted in addition to those the scene search finds; one that is in both
// is just set twice.
void UIManager::StopAllAudios() {
  if (gameManager) Show(gameManager->activePlayer, false);
  auto mute = [](AudioSource* s) {
    if (s && s->gameObject().name != kNeverMuted) s->mute = true;
  };
  for (AudioSource* s : World::Current().FindObjectsOfType<AudioSource>()) mute(s);
  for (auto& s : stopAudios) mute(s.get());
}

// Nothing records which sources were already muted before StopAllAudios, so those come back
// audible too.
void UIManager::ResumeAllAudios() {
  if (gameManager) Show(gameManager->activePlayer, true);
  for (AudioSource* s : World::Current().FindObjectsOfType<AudioSource>()) s->mute = false;
  for (auto& s : stopAudios)
    if (s) s->mute = false;
}

void UIManager::DisableAllControls() {
  for (auto& c : Controls) Show(c, false);
}

void UIManager::play_voice_over_sound() { Invoke(&UIManager::play_sound_VO, kVoiceOverDelay); }

void UIManager::play_sound_VO() {
  // The last clip is never picked; a single clip is. An empty list plays
  // nothing rather than reading before its start.
  const int n = static_cast<int>(voice_overs.size());
  if (n == 0 || !voice_over_AS) return;
  // Three clips give Range(0, 2), which picks 0 or 1; one clip gives Range(0, 0), which yields 0.
  const int i = Random::Range(0, n - 1);
  voice_over_AS->PlayOneShot(voice_overs[static_cast<size_t>(i)]);
  Trace::Event("voice_over", {{"clip", i}});
}
