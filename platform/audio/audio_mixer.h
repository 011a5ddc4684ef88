#pragma once
// The mixing arithmetic, kept apart from sources and devices so that the
// system and the benchmark share it: one voice of a clip added into a stereo
// buffer, resampled to the output rate with linear interpolation.
#include <cstddef>

#include "platform/audio/audio_clip.h"

namespace ss {

// Adds `frames` output frames of `clip`, starting `position` seconds into it
// and played at `pitch` times its speed, scaled by `gain`, into `out`
// (interleaved stereo at `outputRate`). A mono clip sounds in both ears. A
// clip that does not loop stops at its end.
void MixVoice(const AudioClip& clip, double position, double pitch, bool loop, float gain, float* out, size_t frames,
              int outputRate);

// Limits the summed mix to -1..1; below that it is left exactly as summed.
void ClampMix(float* out, size_t samples);

}  // namespace ss
