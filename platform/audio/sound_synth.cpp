#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/audio/synth_dsp.h"

namespace ss {

using namespace synth;

namespace {

using Samples = std::vector<float>;

size_t Count(float seconds) { return static_cast<size_t>(seconds * kRate); }
float At(size_t i) { return static_cast<float>(i) / kRate; }

void RemoveOffset(Samples& s) {
  double mean = 0;
  for (float v : s) mean += v;
  mean /= static_cast<double>(std::max<size_t>(1, s.size()));
  for (float& v : s) v -= static_cast<float>(mean);
}

void ScaleToPeak(Samples& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s) v *= peak / top;
}

// Short fades so that a one-shot neither clicks in nor out; the fade in is
// shorter than any attack so that it keeps the transients.
void SoftEnds(Samples& s, float inSeconds = 0.0005f, float outSeconds = 0.01f) {
  size_t in = std::min(s.size(), Count(inSeconds)), out = std::min(s.size(), Count(outSeconds));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Renders `seconds` plus a tail and folds the tail over the start, so that a
// loop's end runs into its beginning without a seam (filters and noise
// included, not only periodic tones).
Samples Loop(float seconds, const std::function<float(float)>& voice) {
  size_t n = Count(seconds), x = Count(0.05f);
  Samples raw(n + x);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = voice(At(i));
  Samples s(raw.begin(), raw.begin() + static_cast<long>(n));
  for (size_t i = 0; i < x; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(x);
    s[i] = raw[i] * w + raw[n + i] * (1 - w);
  }
  return s;
}

Samples Render(float seconds, const std::function<float(float)>& voice) {
  Samples s(Count(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = voice(At(i));
  return s;
}

// ---- the sounds ----------------------------------------------------------

// Harmonics of the firing frequency, a half-order throb, and breathy intake
// noise; whole-hertz frequencies make the one-second loop exact.
Samples Engine(float speed, Noise& noise) {
  float f0 = 2.0f * std::round(19.0f + 40.0f * std::clamp(speed, 0.0f, 1.0f));
  Osc throb;
  Svf body, air;
  return Loop(1.0f, [=, &noise](float t) mutable {
    float tone = 0;
    for (int h = 1; h <= 10; ++h) tone += std::sin(kTau * f0 * static_cast<float>(h) * t) / static_cast<float>(h);
    float pulse = 0.65f + 0.35f * throb.Sine(f0 * 0.5f);
    float rumble = air.Band(noise.White(), f0 * 4, 1.2f);
    return Drive(body.Low(tone * pulse, 500 + 900 * speed) + 0.5f * rumble * pulse, 1.5f);
  });
}

// The rising and falling wail of a horn speaker.
Samples Siren(Noise&) {
  const float period = 2.4f;
  Osc tone;
  Svf horn, grille;
  return Loop(period, [=](float t) mutable {
    float hz = 1050 - 400 * std::cos(kTau * t / period);
    float x = 0.7f * tone.Pulse(hz, 0.42f);
    return grille.Low(Drive(horn.Band(x, 1500, 0.9f) * 2.0f, 1.5f), 4000);
  });
}

// Two reedy tones a third apart, through a small speaker.
Samples Horn(Noise&) {
  const float len = 0.9f;
  Osc a, b;
  Svf cone, box;
  return Render(len, [=](float t) mutable {
    float x = a.Saw(392) + 0.8f * b.Saw(494);
    return box.Low(Drive(cone.Low(x, 1600, 1.4f), 1.8f), 3500) * Gate(t, len, 0.012f, 0.08f);
  });
}

// An energy blaster: a falling FM zap over a burst of bright noise.
Samples RobotGun(Noise& noise) {
  Svf hiss;
  float phase = 0, modPhase = 0;
  return Render(0.35f, [=, &noise](float t) mutable {
    float carrier = 180 + 1400 * std::exp(-t * 9);
    modPhase += carrier * 1.5f / kRate;
    float index = 4.0f * std::exp(-t * 12);
    phase += carrier / kRate;
    float zap = std::sin(kTau * phase + index * std::sin(kTau * modPhase));
    float burst = hiss.High(noise.White(), 2500) * Percussive(t, 0.001f, 0.02f);
    return (0.8f * zap + 0.5f * burst) * Percussive(t, 0.003f, 0.09f);
  });
}

// One round of the car's machine gun: a crack and a chest thump.
Samples CarGun(Noise& noise) {
  Svf crack;
  Osc thump;
  return Render(0.16f, [=, &noise](float t) mutable {
    float n = crack.Band(noise.White(), 1800, 0.7f) * Percussive(t, 0.0005f, 0.03f);
    float low = thump.Sine(50 + 45 * std::exp(-t * 40)) * Percussive(t, 0.001f, 0.05f);
    return Drive(1.6f * n + 0.9f * low, 1.8f);
  });
}

// Ignition thump, then a rushing whoosh that climbs as the missile leaves.
Samples Missile(Noise& noise) {
  const float len = 1.4f;
  Svf rush, rumble, air;
  Osc ignite;
  return Render(len, [=, &noise](float t) mutable {
    float w = noise.White();
    float sweep = 400 + 2100 * std::pow(t / len, 0.7f);
    float whoosh = rush.Band(w, sweep, 2.5f) * Gate(t, len, 0.06f, 0.5f);
    float low = rumble.Low(w, 220) * 1.5f * Gate(t, len, 0.02f, 0.9f);
    float boom = ignite.Sine(60) * Percussive(t, 0.002f, 0.06f);
    return air.Low(whoosh + low + boom, 4500);
  });
}

// A closing filter over noise, a sub-bass drop and early crackle.
Samples Explosion(Noise& noise) {
  Svf body, crackle;
  Osc sub;
  return Render(2.0f, [=, &noise](float t) mutable {
    float w = noise.White();
    float roar = body.Low(w, 120 + 3000 * std::exp(-t * 3), 0.9f) * Percussive(t, 0.005f, 0.5f);
    float drop = sub.Sine(28 + 55 * std::exp(-t * 1.5f)) * Percussive(t, 0.004f, 0.35f);
    float spark = noise.Uniform() < 0.004f * std::exp(-t * 3) ? noise.White() : 0.0f;
    float crack = crackle.High(spark, 1500) * 2.0f;
    return Drive(1.2f * roar + 0.9f * drop + crack, 2.0f);
  });
}

// A metallic clank: inharmonic FM with a fast decay and a click on impact.
Samples Hit(Noise& noise) {
  float phase = 0, modPhase = 0;
  Svf click;
  return Render(0.18f, [=, &noise](float t) mutable {
    phase += 620 / kRate;
    modPhase += 620 * 1.41f / kRate;
    float ring = std::sin(kTau * phase + 3.0f * std::exp(-t * 25) * std::sin(kTau * modPhase));
    float tick = click.High(noise.White(), 3000) * Percussive(t, 0.0003f, 0.004f);
    return ring * Percussive(t, 0.001f, 0.05f) + 0.6f * tick;
  });
}

// A bright two-partial tick for counting coins.
Samples CoinTick(Noise&) {
  return Render(0.09f, [](float t) {
    float a = std::sin(kTau * 2093 * t) * Percussive(t, 0.001f, 0.025f);
    float b = std::sin(kTau * 3136 * t) * Percussive(t - 0.012f, 0.001f, 0.03f);
    return 0.6f * a + 0.5f * b;
  });
}

// A keyboard key: a tiny filtered snap with a glassy ping.
Samples TypingClick(Noise& noise) {
  Svf snap;
  return Render(0.035f, [=, &noise](float t) mutable {
    float n = snap.Band(noise.White(), 4000, 1.5f) * Percussive(t, 0.0003f, 0.004f);
    return 1.5f * n + 0.3f * std::sin(kTau * 2400 * t) * Percussive(t, 0.0005f, 0.008f);
  });
}

struct Note {
  int midi;
  float start, length;
  float droop = 0;  // semitones it sags by the end
};

// Renders notes with one voice: a pulse lead over a triangle an octave down,
// a gentle vibrato on the long ones, each note plucked and released.
Samples Jingle(const std::vector<Note>& notes, float total, float brightness) {
  Samples s(Count(total), 0.0f);
  for (const Note& n : notes) {
    Osc lead, bass;
    Svf tone;
    float hz = NoteHz(n.midi);
    size_t from = Count(n.start), to = std::min(s.size(), Count(n.start + n.length));
    for (size_t i = from; i < to; ++i) {
      float t = At(i - from);
      float vib = n.length > 0.5f ? 1 + 0.006f * std::sin(kTau * 5.5f * t) * std::min(1.0f, t * 3) : 1.0f;
      vib *= std::pow(2.0f, -n.droop * t / n.length / 12.0f);
      float x = 0.6f * lead.Pulse(hz * vib, 0.3f) + 0.5f * bass.Triangle(hz * 0.5f * vib);
      float env = Gate(t, n.length, 0.005f, 0.06f) * (0.55f + 0.45f * std::exp(-t * 6));
      s[i] += tone.Low(x, brightness * (0.6f + 0.4f * std::exp(-t * 4)), 0.9f) * env;
    }
  }
  return s;
}

Samples Victory(Noise&) {
  // C5 E5 G5 C6, then a held major chord on top.
  std::vector<Note> n = {{72, 0.0f, 0.13f}, {76, 0.12f, 0.13f}, {79, 0.24f, 0.13f}, {84, 0.36f, 0.2f},
                         {84, 0.6f, 0.95f}, {88, 0.6f, 0.95f}, {91, 0.6f, 0.95f}};
  return Jingle(n, 1.6f, 5000);
}

Samples Loss(Noise&) {
  // G4 F#4 F4, then a long E4 that sags as it fades.
  std::vector<Note> n = {{67, 0.0f, 0.32f}, {66, 0.34f, 0.32f}, {65, 0.68f, 0.32f}, {64, 1.02f, 0.85f, 0.7f}};
  return Jingle(n, 1.9f, 1800);
}

// Four urgent beeps: a square pair an octave apart.
Samples WarningBuzzer(Noise&) {
  Osc hi, lo;
  Svf soft;
  return Render(1.2f, [=](float t) mutable {
    float phase = std::fmod(t, 0.3f);
    float gate = Gate(phase, 0.18f, 0.003f, 0.01f);
    float x = 0.6f * hi.Pulse(880) + 0.5f * lo.Pulse(440);
    return soft.Low(x, 3200) * gate;
  });
}

// Noise through a slowly wandering band, rising and falling in gusts.
Samples Wind(Noise& noise) {
  const float len = 4.0f;
  Svf band, hush, dark;
  return Loop(len, [=, &noise](float t) mutable {
    float u = t / len;
    float cutoff = 600 + 250 * std::sin(kTau * u) + 120 * std::sin(kTau * 3 * u + 1.3f);
    float gust = 0.6f + 0.3f * std::sin(kTau * 2 * u) + 0.1f * std::sin(kTau * 5 * u);
    float w = noise.White();
    return dark.Low(band.Band(w, cutoff, 1.6f) + 0.4f * hush.Low(w, 250), 1400) * gust;
  });
}

// A heavy step: a dull thud with a little grit.
Samples Footstep(Noise& noise) {
  Svf thud, grit;
  Osc body;
  return Render(0.14f, [=, &noise](float t) mutable {
    float w = noise.White();
    float low = thud.Low(w, 600) * 2.0f * Percussive(t, 0.002f, 0.025f);
    float knock = body.Sine(80) * Percussive(t, 0.002f, 0.04f);
    float scuff = grit.High(w, 3000) * 0.2f * Percussive(t, 0.001f, 0.01f);
    return low + knock + scuff;
  });
}

// A user interface click: a short falling blip.
Samples Click(Noise& noise) {
  Osc blip;
  return Render(0.05f, [=, &noise](float t) mutable {
    float tone = blip.Sine(1000 + 500 * std::exp(-t * 200)) * Percussive(t, 0.0005f, 0.01f);
    return tone + 0.2f * noise.White() * Percussive(t, 0.0002f, 0.0015f);
  });
}

using Recipe = Samples (*)(Noise&);

struct Entry {
  const char* name;
  Recipe recipe;
  bool loops;
};

Samples DefaultEngine(Noise& n) { return Engine(0.3f, n); }

const Entry kSounds[] = {
    {"engine_hum", DefaultEngine, true}, {"siren", Siren, true},
    {"horn", Horn, false},               {"robot_gun", RobotGun, false},
    {"car_gun", CarGun, false},          {"missile", Missile, false},
    {"explosion", Explosion, false},     {"hit", Hit, false},
    {"coin_tick", CoinTick, false},      {"typing_click", TypingClick, false},
    {"victory", Victory, false},         {"loss", Loss, false},
    {"warning_buzzer", WarningBuzzer, false}, {"wind", Wind, true},
    {"footstep", Footstep, false},       {"click", Click, false},
};

const Entry* FindEntry(std::string_view name) {
  for (const Entry& e : kSounds)
    if (name == e.name) return &e;
  return nullptr;
}

uint32_t SeedFor(std::string_view name, uint32_t seed) {
  uint32_t h = 2166136261u ^ seed;  // FNV-1a: each sound its own noise
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::shared_ptr<AudioClip> Finish(std::string name, Samples s, bool loops) {
  RemoveOffset(s);
  if (!loops) SoftEnds(s);
  ScaleToPeak(s, 0.8f);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = static_cast<int>(kRate);
  clip->channels = 1;
  clip->samples = std::move(s);
  return clip;
}

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Make(std::string_view name, uint32_t seed) {
  const Entry* e = FindEntry(name);
  if (!e) return nullptr;
  Noise noise(SeedFor(name, seed));
  return Finish(std::string(name), e->recipe(noise), e->loops);
}

std::shared_ptr<AudioClip> SoundSynth::Get(std::string_view name) {
  auto& cache = Cache();
  std::string key(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto clip = Make(name);
  if (clip) cache.emplace(std::move(key), clip);
  return clip;
}

std::shared_ptr<AudioClip> SoundSynth::EngineHum(float speed) {
  int step = static_cast<int>(std::lround(std::clamp(speed, 0.0f, 1.0f) * 20));
  std::string key = "engine_hum@" + std::to_string(step);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Noise noise(SeedFor("engine_hum", 1));
  auto clip = Finish(key, Engine(static_cast<float>(step) / 20.0f, noise), true);
  cache.emplace(std::move(key), clip);
  return clip;
}

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kSounds) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

bool SoundSynth::Loops(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e && e->loops;
}

void SoundSynth::ClearCache() { Cache().clear(); }

}  // namespace ss
