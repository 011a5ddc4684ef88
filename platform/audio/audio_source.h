#pragma once
// A sound source on a scene object: its clip, volume, mute and loop flags,
// play/stop and overlapping one-shots. The mixer reads sources and advances
// their play position; a source on an inactive object is silent.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/behaviour.h"

namespace ss {

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  // Restarts the clip from its beginning.
  void Play();
  void Stop();
  void Pause() { paused_ = true; }
  void UnPause() { paused_ = false; }
  // Plays a clip once over whatever else the source is playing.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  bool isPlaying() const { return playing_ && !paused_; }
  double time() const { return position_; }

  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
  };
  // For the mixer.
  std::vector<Voice>& oneShots() { return oneShots_; }
  void Advance(double seconds);

  void Awake() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  std::vector<Voice> oneShots_;
};

}  // namespace ss
