#include "platform/audio/audio_source.h"

#include <algorithm>

namespace ss {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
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
  if (oneShot) oneShots_.push_back({std::move(oneShot), 0, volumeScale});
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  if (playing_ && clip) {
    position_ += seconds;
    double len = clip->length();
    if (position_ >= len) {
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
