/*
 * Tracks where a source's clip and its overlapping one-shots have got to; no samples are mixed
 * here. Enabling registers the source with the audio system and disabling unregisters and silences
 * it. In between, the system reads the positions while mixing, then calls Advance to move them on.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"

namespace ss {

void AudioSource::OnEnable() {
  // Without an audio system yet, the source stays unlisted until the system's first EndFrame
  // adopts it.
  if (auto* system = gameObject().world().GetSystem<AudioSystem>()) system->Add(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (auto* system = gameObject().world().GetSystem<AudioSystem>()) system->Remove(*this);
  Stop();
}

// Like a deactivated one, a source that is not active and enabled cannot
// start: it would otherwise burst into sound when its object came back.
void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = clip != nullptr;
  paused_ = false;
  position_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (oneShot && isActiveAndEnabled()) oneShots_.push_back({std::move(oneShot), 0, volumeScale});
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& point, float volume) {
  if (auto* system = World::Current().GetSystem<AudioSystem>()) system->PlayClipAtPoint(std::move(clip), point, volume);
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  // A negative pitch counts as zero, holding every position still.
  seconds *= std::max(0.0f, pitch);
  if (playing_ && clip) {
    position_ += seconds;
    double len = clip->length();
    if (position_ >= len) {
      // Whole lengths are dropped at once: position 7.5 in a 3-second clip becomes 1.5. An empty
      // clip ends even when looping, which avoids dividing by zero.
      if (loop && len > 0)
        position_ -= len * static_cast<long>(position_ / len);
      else
        playing_ = false;
    }
  }
  for (auto& v : oneShots_) v.position += seconds;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const Voice& v) { return v.position >= v.clip->length(); }),
                  oneShots_.end());
}

}  // namespace ss
