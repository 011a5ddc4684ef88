#pragma once
// The game's one source of randomness, seedable so that a run with the same
// seed and input plays the same. Range(int) excludes the upper bound,
// Range(float) includes it.
#include <cstdint>

namespace ss {

class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // 0..1
  static uint64_t Next();

 private:
  static inline uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace ss
