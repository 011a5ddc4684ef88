#include "platform/audio/audio_device.h"

namespace ss {

void NullAudioDevice::Submit(const float* interleaved, size_t frames) {
  total_ += frames;
  samples_.insert(samples_.end(), interleaved, interleaved + frames * kChannels);
  // Trim in large steps so that the copy is rare.
  size_t limit = keep_ * kChannels;
  if (samples_.size() > 2 * limit) samples_.erase(samples_.begin(), samples_.end() - static_cast<long>(limit));
}

}  // namespace ss
