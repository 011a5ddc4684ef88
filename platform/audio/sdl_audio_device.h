#pragma once
// The sound card through SDL2's audio queue. The mix is made on the main
// thread each frame and queued, so no audio-thread callback ever touches a
// scene object.
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace ss {

class SdlAudioDevice : public AudioDevice {
 public:
  // Null with a reason in `error` when there is no usable sound card.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;

  const char* name() const override { return "sdl"; }
  void Submit(const float* interleaved, size_t frames) override;
  size_t Backlog() const override;
  // About 46 ms: enough to ride out a slow frame, short enough to feel instant.
  size_t TargetBacklog() const override { return 2048; }

 private:
  explicit SdlAudioDevice(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace ss
