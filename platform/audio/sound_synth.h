#pragma once
// The game's whole sound set, made from code: no sound file is shipped. Each
// sound is a short mono clip at 44.1 kHz built from a seed (the same seed
// gives the same samples), peak-normalised below full scale, with soft ends;
// the looping ones (engine hum, siren, wind) join end to start seamlessly.
//
//   engine_hum  siren  horn  robot_gun  car_gun  missile  explosion  hit
//   coin_tick  typing_click  victory  loss  warning_buzzer  wind  footstep
//   click
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ss {

class SoundSynth {
 public:
  // A sound by name, made on first use and then shared; null for an unknown name.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  // The engine hum at a speed from 0 (idle) to 1 (flat out): a looping clip
  // whose pitch rises with speed, cached in steps of 0.05. For a continuous
  // change, play one and move the source's pitch.
  static std::shared_ptr<AudioClip> EngineHum(float speed);
  // Makes a sound afresh, bypassing the cache.
  static std::shared_ptr<AudioClip> Make(std::string_view name, uint32_t seed = 1);
  static const std::vector<std::string>& Names();
  static bool Loops(std::string_view name);
  static void ClearCache();
};

}  // namespace ss
