/*
 * Resamples a clip into a stereo buffer by stepping a fractional read position through its frames.
 * Voices are summed, so the buffer has to be cleared before the first one, and clamping comes
 * after the last.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace ss {

void MixVoice(const AudioClip& clip, double position, double pitch, bool loop, float gain, float* out, size_t frames,
              int outputRate) {
  const size_t channels = static_cast<size_t>(std::max(1, clip.channels));
  const size_t length = clip.samples.size() / channels;
  if (length == 0 || gain == 0 || pitch <= 0) return;
  const float* s = clip.samples.data();
  // Source frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz advances by 0.5.
  const double step = clip.sampleRate * pitch / outputRate;
  double t = position * clip.sampleRate;
  if (loop) t = std::fmod(t, static_cast<double>(length));
  const size_t right = channels > 1 ? 1 : 0;
  for (size_t i = 0; i < frames; ++i, t += step) {
    if (t >= static_cast<double>(length)) {
      if (!loop) return;
      t = std::fmod(t, static_cast<double>(length));
    }
    size_t i0 = static_cast<size_t>(t);
    // The last frame blends into the first when looping, which avoids a jump at the seam;
    // otherwise it blends with itself.
    size_t i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : i0);
    float f = static_cast<float>(t - static_cast<double>(i0));
    const float* a = s + i0 * channels;
    const float* b = s + i1 * channels;
    out[2 * i] += (a[0] + (b[0] - a[0]) * f) * gain;
    out[2 * i + 1] += (a[right] + (b[right] - a[right]) * f) * gain;
  }
}

void ClampMix(float* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace ss
