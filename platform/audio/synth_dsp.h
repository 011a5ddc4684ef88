#pragma once
// The few signal blocks the sound synthesiser builds its sounds from:
// seeded noise, band-limited oscillators, a state-variable filter and
// envelopes. All at the synthesiser's 44.1 kHz, one sample at a time.
#include <cmath>
#include <cstdint>

namespace ss::synth {

constexpr float kRate = 44100.0f;
constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// White noise in -1..1 from a 32-bit xorshift: the same seed, the same sound.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  float Uniform() { return 0.5f * (White() + 1.0f); }

 private:
  uint32_t state_;
};

// Phase accumulator with the usual shapes; saw and pulse are corrected at the
// wrap (polyBLEP) so that high notes do not alias into hiss.
class Osc {
 public:
  float Sine(float hz) { return std::sin(kTau * Step(hz)); }
  float Saw(float hz) {
    float p = Step(hz);
    return 2.0f * p - 1.0f - Blep(p, inc_);
  }
  float Pulse(float hz, float width = 0.5f) {
    float p = Step(hz);
    float q = p + (1.0f - width);
    q -= std::floor(q);
    return (p < width ? 1.0f : -1.0f) + Blep(p, inc_) - Blep(q, inc_);
  }
  float Triangle(float hz) {
    float p = Step(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  float phase() const { return phase_; }

 private:
  // Returns the phase (0..1) of this sample, then moves on by one sample.
  float Step(float hz) {
    float p = phase_;
    inc_ = hz / kRate;
    phase_ += inc_;
    phase_ -= std::floor(phase_);
    return p;
  }
  static float Blep(float t, float dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0;
  }
  float phase_ = 0;
  float inc_ = 0;
};

// A state-variable filter (trapezoidal form): stable while its cutoff moves,
// which the sweeps of the missile and the wind need.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, float cutoffHz, float q) {
    float g = std::tan(kPi * std::fmin(cutoffHz, 0.45f * kRate) / kRate);
    float k = 1.0f / q;
    float a1 = 1.0f / (1.0f + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = x - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }
  float Low(float x, float hz, float q = 0.707f) { return Process(x, hz, q).low; }
  float Band(float x, float hz, float q = 0.707f) { return Process(x, hz, q).band; }
  float High(float x, float hz, float q = 0.707f) { return Process(x, hz, q).high; }

 private:
  float ic1_ = 0, ic2_ = 0;
};

// A quick linear rise over `attack` seconds, then an exponential fall with
// time constant `tau`.
inline float Percussive(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Rise over `attack`, hold, fall over `release` before `length`.
inline float Gate(float t, float length, float attack, float release) {
  if (t < 0 || t > length) return 0;
  float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
  float r = release > 0 ? std::fmin(1.0f, (length - t) / release) : 1.0f;
  return std::fmin(a, r);
}

// Soft saturation: warms a tone and keeps peaks round.
inline float Drive(float x, float amount) { return std::tanh(x * amount) / std::tanh(amount); }

inline float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

}  // namespace ss::synth
