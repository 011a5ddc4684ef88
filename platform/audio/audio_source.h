#pragma once
// A sound source on a scene object: its clip, volume, mute and loop flags,
// play/stop and overlapping one-shots. The audio system mixes every source
// that is active and enabled and advances its play position by what it
// mixed; a source whose object becomes inactive stops, and one that plays on
// awake starts again each time it becomes active. A muted source keeps
// playing, silently.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/behaviour.h"

namespace ss {

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float pitch = 1;  // playback speed: 2 is an octave up and twice as fast

  // Restarts the clip from its beginning.
  void Play();
  void Stop();
  void Pause() { paused_ = true; }
  void UnPause() { paused_ = false; }
  // Plays a clip once over whatever else the source is playing.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  bool isPlaying() const { return playing_ && !paused_; }
  double time() const { return position_; }

  // Plays a clip once, on no object, in the current world's mix. The mix is
  // not spatial: the point is accepted for callers that have one.
  static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& point, float volume = 1);

  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
  };
  // For the mixer.
  std::vector<Voice>& oneShots() { return oneShots_; }
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  std::vector<Voice> oneShots_;
  long mixIndex_ = -1;  // place in the audio system's list while mixed
};

}  // namespace ss
