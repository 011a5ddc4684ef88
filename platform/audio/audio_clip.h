#pragma once
// A sound: mono or stereo float PCM at its sample rate.
#include <string>
#include <vector>

namespace ss {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved

  float length() const {
    return samples.empty() ? 0.0f : static_cast<float>(samples.size() / channels) / static_cast<float>(sampleRate);
  }
};

}  // namespace ss
