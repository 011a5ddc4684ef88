#pragma once
// Mixes, once a frame after the late updates, every audio source that is
// active and enabled, plus the clips played at a point, into the device.
// Sources advance in real time, by exactly the audio mixed: the game mutes or
// pauses its sources itself when it pauses, and a paused game's menu clicks
// must still sound. The global listener volume scales the whole mix.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/system.h"

namespace ss {

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  // The sound card, or the null device when `headless` or when the card cannot
  // be opened (the reason is traced).
  static std::unique_ptr<AudioSystem> Create(bool headless);

  AudioDevice& device() { return *device_; }
  size_t sourceCount() const { return sources_.size(); }
  size_t freeVoiceCount() const { return free_.size(); }

  void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& point, float volume);

  void EndFrame() override;
  // Mixes `frames` output frames and hands them to the device.
  void Mix(size_t frames);

 private:
  friend class AudioSource;
  void Add(AudioSource& s);
  void Remove(AudioSource& s);

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource::Voice> free_;  // played at a point
  std::vector<float> buffer_;
  double carry_ = 0;  // fraction of a frame not yet mixed
  bool adopted_ = false;
};

}  // namespace ss
