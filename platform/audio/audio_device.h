#pragma once
// Where the mix goes: the sound card (SdlAudioDevice) or, for headless runs
// and tests, a null device that keeps the latest mixed samples in memory so
// that they can be read back. Both take the same stereo float frames at
// 44.1 kHz, so what a test hears is what a player would.
#include <cstddef>
#include <vector>

namespace ss {

class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  // Takes `frames` interleaved stereo frames.
  virtual void Submit(const float* interleaved, size_t frames) = 0;
  // Frames submitted and not yet heard, and how many the mixer should keep
  // queued ahead so that a late frame does not starve the card (0: none).
  virtual size_t Backlog() const { return 0; }
  virtual size_t TargetBacklog() const { return 0; }
};

class NullAudioDevice : public AudioDevice {
 public:
  // Keeps at least the last `keepFrames` frames (10 s by default) so that a long
  // headless run does not grow without bound.
  explicit NullAudioDevice(size_t keepFrames = 10 * kSampleRate) : keep_(keepFrames) {}

  const char* name() const override { return "null"; }
  void Submit(const float* interleaved, size_t frames) override;

  // The kept frames, interleaved, oldest first.
  const std::vector<float>& samples() const { return samples_; }
  size_t keptFrames() const { return samples_.size() / kChannels; }
  size_t totalFrames() const { return total_; }
  void Clear() { samples_.clear(); }

 private:
  size_t keep_;
  size_t total_ = 0;
  std::vector<float> samples_;
};

}  // namespace ss
