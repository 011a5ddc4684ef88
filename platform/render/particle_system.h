#pragma once
// Billboard particles: fire, smoke, sparks, explosions, dust, rain and snow.
// Emits at `rateOverTime` while playing (plus bursts), each particle living
// `startLifetime` seconds, moving under its speed and gravity, coloured and
// sized over its life. Simulated in the frame with scaled time (a paused game
// freezes its effects); drawn by the renderer, all systems of one blend mode
// in one call.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/gradient.h"
#include "platform/render/live_list.h"

namespace ss {

class ParticleSystem : public Behaviour {
 public:
  enum class Shape { Cone, Sphere, Box };
  enum class Blend { Alpha, Additive };
  enum class Space { World, Local };

  struct Burst {
    float time;  // seconds after Play
    int count;
  };
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float spin;
  };

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;  // one cycle; a non-looping system stops emitting after it
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  int maxParticles = 400;
  float startLifetime = 2;
  float lifetimeVariation = 0.3f;  // fraction, both ways
  float startSpeed = 3;
  float speedVariation = 0.3f;
  float startSize = 0.5f;
  float sizeVariation = 0.3f;
  float endSizeScale = 1;  // size at the end of life, times the start size
  float gravityModifier = 0;  // times 9.81 m/s^2 downwards
  float drag = 0;             // per second
  Gradient colorOverLifetime{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  Shape shape = Shape::Cone;
  float coneAngle = 25;  // degrees around the object's forward
  float shapeRadius = 0.2f;
  glm::vec3 boxSize{1, 1, 1};
  Space simulationSpace = Space::World;
  Blend blend = Blend::Alpha;
  float stretch = 0;  // > 0 draws streaks along the velocity (rain, sparks)
  uint32_t seed = 1;

  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // drops the live particles
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (looping || clock_ < duration); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by dt seconds; the frame calls it with the scaled frame time.
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static const LiveList<ParticleSystem>& Live() { return live_; }

 private:
  float Rand();  // 0..1
  float Vary(float v, float variation) { return v * (1 + variation * (Rand() * 2 - 1)); }
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float clock_ = 0;
  float pending_ = 0;  // fractional particles carried between frames
  size_t nextBurst_ = 0;
  uint32_t rng_ = 0;
  static inline LiveList<ParticleSystem> live_;
  long liveSlot_ = -1;
};

}  // namespace ss
