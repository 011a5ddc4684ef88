// What the level's rules need in the scene: the vehicle sound registry, the
// victory, loss and warning sounds, the explosion of the flying car, and the
// race's finish line with a statistics component on every racer.
#include <memory>
#include <string>
#include <vector>

#include "behaviours/vehicle_audio_off.h"
#include "content/gameplay/gameplay_build.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "play/racer_statistics.h"

using namespace ss;

namespace {

// Clip variants made once per run; a scene reload reuses them.
std::shared_ptr<AudioClip> Variant(const std::string& sound, uint32_t seed, const std::string& name) {
  auto clip = SoundSynth::Make(sound, seed);
  clip->name = name;
  return clip;
}

const std::vector<std::shared_ptr<AudioClip>>& VictoryClips() {
  // [0] the race's fanfare, [1]..[2] the level wins, [3] kept for the
  // scene's own use (never picked for a level win).
  static const std::vector<std::shared_ptr<AudioClip>> clips = {
      Variant("victory", 1, "victory_race"), Variant("victory", 2, "victory_a"), Variant("victory", 3, "victory_b"),
      Variant("victory", 4, "victory_final")};
  return clips;
}

}  // namespace

void RegisterEffectTemplates() {
  Templates::Register("blast", [] {
    GameObject* blast = CreateObject("Blast");
    auto* boom = blast->AddComponent<AudioSource>();
    boom->clip = SoundSynth::Get("explosion");
    boom->playOnAwake = true;
    return blast;
  });
}

void BuildLevelRules(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  GameObject* registry = MakeObject("VehicleAudio", nullptr);
  registry->tag = vehicle_audio_off::kTag;
  registry->AddComponent<vehicle_audio_off>();

  // The level UI mutes every source at the end but this one.
  GameObject* win = MakeObject("win_aud", b.controller);
  gm.win_audio_source = win->AddComponent<AudioSource>();
  gm.winAud = VictoryClips();
  gm.buzzer_audio_source = MakeObject("BuzzerAudio", b.controller)->AddComponent<AudioSource>();
  gm.warning_buzzer_sound = SoundSynth::Get("warning_buzzer");
  gm.blast = Templates::Get("blast");

  // Race: a finish line across the start of the track, its flag as child 0.
  for (auto& env : gm.multiplayer_env) {
    if (!env) continue;
    GameObject* line = MakeObject("FinishLine", &*env);
    line->tag = "FinishLine";
    line->transform().SetLocalPosition({120, 0, 0});
    line->AddComponent<BoxCollider>(glm::vec3(24, 6, 1))->SetTrigger(true);
    MakeObject("FinishFlag", line, false);
  }
  for (auto& car : gm.vehiclePlayer)
    if (car) car->AddComponent<RacerStatistics>();
}
