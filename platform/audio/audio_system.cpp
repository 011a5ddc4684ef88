/*
 * Keeps a list of enabled sources and a list of clips played on no object, and mixes both into one
 * buffer for the device. Each EndFrame turns elapsed unscaled time into a frame count, adjusts it
 * to the device's backlog and passes it to Mix. Positions move only inside Mix, so sources stand
 * still in a frame that mixes nothing.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"

namespace ss {

namespace {
constexpr size_t kMaxFramesPerMix = AudioDevice::kSampleRate / 4;  // a long hitch is not made up for
constexpr int kRate = AudioDevice::kSampleRate;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // Later code uses device_ unchecked, so it must never be null.
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
  if (!headless) {
    std::string error;
    if (auto card = SdlAudioDevice::Open(&error)) return std::make_unique<AudioSystem>(std::move(card));
    Trace::Event("audio_device_failed", {{"reason", error}});
  }
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
}

void AudioSystem::Add(AudioSource& s) {
  // Makes a second Add harmless, as when EndFrame adopts a source that OnEnable already listed.
  if (s.mixIndex_ >= 0) return;
  s.mixIndex_ = static_cast<long>(sources_.size());
  sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) {
  if (s.mixIndex_ < 0) return;
  size_t i = static_cast<size_t>(s.mixIndex_);
  // The last source fills the gap, so removal takes constant time but changes the list's order.
  sources_[i] = sources_.back();
  sources_[i]->mixIndex_ = static_cast<long>(i);
  sources_.pop_back();
  // Must come after the moved source's index is written: when s is itself the last entry, that
  // write lands on s.
  s.mixIndex_ = -1;
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& /*point*/, float volume) {
  if (clip) free_.push_back({std::move(clip), 0, volume});
}

void AudioSystem::EndFrame() {
  World& world = World::Current();
  if (!adopted_) {
    // Sources that went live before this system was added.
    adopted_ = true;
    for (AudioSource* s : world.FindObjectsOfType<AudioSource>())
      if (s->isActiveAndEnabled()) Add(*s);
  }
  double want = world.time().unscaledDeltaTime * kRate + carry_;
  size_t frames = static_cast<size_t>(std::max(0.0, std::floor(want)));
  // A want of 735.6 mixes 735 frames and carries 0.6. This is settled before the backlog changes
  // frames, so a refill or a drain leaves the carry alone.
  carry_ = want - static_cast<double>(frames);
  if (size_t target = device_->TargetBacklog()) {
    size_t backlog = device_->Backlog();
    // With a target of 2048, a backlog of 500 and 735 new frames, 1548 are mixed instead; above
    // 6144 queued, none are.
    if (backlog + frames < target)
      frames = target - backlog;  // starting, or after a stall: refill
    else if (backlog > 3 * target)
      frames = 0;  // the card is behind: let it drain rather than add latency
  }
  Mix(std::min(frames, kMaxFramesPerMix));
}

void AudioSystem::Mix(size_t frames) {
  if (frames == 0) return;
  buffer_.assign(frames * AudioDevice::kChannels, 0.0f);
  float* out = buffer_.data();
  const float master = std::clamp(AudioListener::volume, 0.0f, 1.0f);
  const double seconds = static_cast<double>(frames) / kRate;
  for (AudioSource* s : sources_) {
    // Skips Advance too, so a pause also freezes the source's one-shots.
    if (s->paused_) continue;
    const float gain = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * master;
    const double pitch = std::max(0.0f, s->pitch);
    // A silent source skips only the mixing; it still advances below.
    if (gain > 0) {
      if (s->playing_ && s->clip) MixVoice(*s->clip, s->position_, pitch, s->loop, gain, out, frames, kRate);
      for (const auto& v : s->oneShots_) MixVoice(*v.clip, v.position, pitch, false, gain * v.volumeScale, out, frames, kRate);
    }
    s->Advance(seconds);
  }
  for (auto& v : free_) {
    MixVoice(*v.clip, v.position, 1.0, false, std::clamp(v.volumeScale, 0.0f, 1.0f) * master, out, frames, kRate);
    v.position += seconds;
  }
  std::erase_if(free_, [](const AudioSource::Voice& v) { return v.position >= v.clip->length(); });
  ClampMix(out, buffer_.size());
  device_->Submit(out, frames);
}

}  // namespace ss
