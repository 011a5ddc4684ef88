#pragma once
// Plays one sound when a scene binding asks for it.
#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"

class PlayGroundSound : public ss::Behaviour {
 public:
  ss::Ref<ss::AudioSource> audioSource;

  // Starts the sound, from its beginning if it was already playing.
  void PlaySound() {
    if (audioSource) audioSource->Play();
  }
};
