// The cost of our mix: 32 looping stereo sources mixed for one 1/60 s frame
// through the world's audio system (finding the sources, resampling, gains,
// advancing, limiting), beside SDL's own mixer summing the same 32 clips into
// a buffer of the same length. Same rate, same channels, same voices: the
// ratio is the price of our source model over the bare library.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/world.h"

namespace {

constexpr int kVoices = 32;
constexpr size_t kFrames = 735;  // 1/60 s at 44.1 kHz

std::shared_ptr<ss::AudioClip> StereoClip(const std::string& name) {
  auto mono = ss::SoundSynth::Get(name);
  auto clip = std::make_shared<ss::AudioClip>();
  clip->channels = 2;
  for (float v : mono->samples) clip->samples.insert(clip->samples.end(), {v, v});
  return clip;
}

std::vector<std::shared_ptr<ss::AudioClip>> Clips() {
  std::vector<std::shared_ptr<ss::AudioClip>> clips;
  for (int i = 0; i < kVoices; ++i) clips.push_back(StereoClip(i % 2 ? "wind" : "siren"));
  return clips;
}

void BM_AudioSystemMix(benchmark::State& state) {
  ss::World world;
  world.time().timeScale = 0;  // no physics steps: only the mix is measured
  world.AddSystem(std::make_unique<ss::AudioSystem>(std::make_unique<ss::NullAudioDevice>(kFrames)));
  for (auto& clip : Clips()) {
    auto* s = world.CreateObject("voice")->AddComponent<ss::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
  }
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kVoices * static_cast<long>(kFrames));
}

void BM_BareSdlMix(benchmark::State& state) {
  auto clips = Clips();
  std::vector<size_t> at(kVoices, 0);
  std::vector<float> out(kFrames * 2);
  const Uint32 bytes = static_cast<Uint32>(out.size() * sizeof(float));
  for (auto _ : state) {
    std::memset(out.data(), 0, bytes);
    for (int v = 0; v < kVoices; ++v) {
      const auto& s = clips[static_cast<size_t>(v)]->samples;
      size_t frames = s.size() / 2;
      if (at[static_cast<size_t>(v)] + kFrames > frames) at[static_cast<size_t>(v)] = 0;  // loop
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                         reinterpret_cast<const Uint8*>(s.data() + at[static_cast<size_t>(v)] * 2), AUDIO_F32SYS, bytes,
                         SDL_MIX_MAXVOLUME / 2);
      at[static_cast<size_t>(v)] += kFrames;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVoices * static_cast<long>(kFrames));
}

BENCHMARK(BM_AudioSystemMix);
BENCHMARK(BM_BareSdlMix);

}  // namespace

int main(int argc, char** argv) {
  return ss::bench::RunWithRatios(argc, argv, {{"audio system mix / bare SDL mix", {"BM_AudioSystemMix", "BM_BareSdlMix"}}});
}
