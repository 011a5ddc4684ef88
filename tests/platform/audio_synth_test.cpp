/*
 * Measures generated sounds as plain sample data, with no device or world. Small helpers compute
 * peak, loudness, largest jump and pitch, and the tests compare these with limits that hold for
 * the whole set of sounds. The remaining checks cover how clips are made and shared: the same seed
 * gives equal samples, and repeated requests give the same object.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/audio/sound_synth.h"

namespace ss::testing {
namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Sums in double so that many small squares are not lost to rounding. The clip must not be empty,
// as the sum is divided by its size.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Gives the steepest change between neighbouring samples, the yardstick for judging a loop's seam.
float LargestStep(const std::vector<float>& s) {
  float d = 0;
  for (size_t i = 1; i < s.size(); ++i) d = std::max(d, std::fabs(s[i] - s[i - 1]));
  return d;
}

// The shortest period between 1/400 s and 1/20 s that repeats nearly as well
// as the best one, as a frequency (the shortest, so that a throb at half the
// pitch is not taken for the pitch).
float Fundamental(const std::vector<float>& s) {
  // Lags run from 110 to 2205 samples. The highest index read is 8191 + 2205, so the clip needs at
  // least 10397 samples, about 0.24 s.
  const size_t window = 8192, shortest = 44100 / 400, longest = 44100 / 20;
  std::vector<double> score(longest + 1, 0.0);
  double best = 0;
  for (size_t lag = shortest; lag <= longest; ++lag) {
    // Autocorrelation: the product sum is large when the signal shifted by this lag lines up with
    // itself.
    for (size_t i = 0; i < window; ++i) score[lag] += double(s[i]) * s[i + lag];
    best = std::max(best, score[lag]);
  }
  size_t lag = shortest;
  // Takes the first local peak within 80 percent of the best score. Stopping at the longest lag
  // keeps score[lag + 1] inside the vector. A lag of 441 would give 100 Hz.
  while (lag < longest && !(score[lag] >= 0.8 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]))
    ++lag;
  return 44100.0f / static_cast<float>(lag);
}

TEST(SoundSynth, EverySoundIsAudibleCleanAndShort) {
  // A fixed count also keeps the loop below from passing on an empty list; adding a sound means
  // changing it.
  ASSERT_EQ(SoundSynth::Names().size(), 16u);
  for (const std::string& name : SoundSynth::Names()) {
    SCOPED_TRACE(name);
    auto clip = SoundSynth::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GE(clip->length(), 0.02f);
    EXPECT_LE(clip->length(), 5.0f);
    for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(Peak(clip->samples), 0.81f) << "headroom below full scale";
    EXPECT_GE(Peak(clip->samples), 0.5f);
    EXPECT_GE(Rms(clip->samples), 0.03f) << "not a near-silent clip";
    const auto& s = clip->samples;
    // A looping clip goes from its last sample straight to its first, so that step may be no
    // bigger than those inside the clip. Other clips must begin and end near zero instead.
    if (SoundSynth::Loops(name)) {
      EXPECT_LE(std::fabs(s.back() - s.front()), LargestStep(s) + 1e-3f) << "the loop's seam is no jump";
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.05f) << "no click at the start";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "no click at the end";
    }
  }
  EXPECT_EQ(SoundSynth::Get("no such sound"), nullptr);
}

TEST(SoundSynth, SeededCachedAndDistinct) {
  auto a = SoundSynth::Make("explosion", 7);
  // Make is compared by sample content, while Get is compared by pointer, which shows that the
  // clip is shared and not merely equal.
  EXPECT_EQ(a->samples, SoundSynth::Make("explosion", 7)->samples) << "the same seed, the same sound";
  EXPECT_NE(a->samples, SoundSynth::Make("explosion", 8)->samples);
  EXPECT_EQ(SoundSynth::Get("hit"), SoundSynth::Get("hit")) << "made once, then shared";
  EXPECT_NE(SoundSynth::Get("hit")->samples, SoundSynth::Get("click")->samples);
}

TEST(SoundSynth, EngineHumRisesWithSpeed) {
  float idle = Fundamental(SoundSynth::EngineHum(0)->samples);
  float cruise = Fundamental(SoundSynth::EngineHum(0.5f)->samples);
  float flat = Fundamental(SoundSynth::EngineHum(1)->samples);
  EXPECT_LT(idle, cruise);
  EXPECT_LT(cruise, flat);
  // The expected ratio is about 3.1, so anything from 2.8 to 3.4 passes; this leaves room for the
  // whole-sample lags of the pitch search.
  EXPECT_NEAR(flat / idle, 118.0f / 38.0f, 0.3f);
  EXPECT_EQ(SoundSynth::EngineHum(0.51f), SoundSynth::EngineHum(0.5f)) << "cached in steps";
}

}  // namespace
}  // namespace ss::testing
