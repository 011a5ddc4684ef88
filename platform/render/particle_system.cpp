/*
 * Emits, moves and retires particles on the CPU. Update hands the frame time to Simulate, which
 * ages and moves the live particles, removes the expired ones and then adds new ones through Emit
 * and Spawn. Play rewinds the cycle clock, the carried fraction and the burst cursor that Simulate
 * advances. The random stream carries over from one Play to the next.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace ss {

float ParticleSystem::Rand() {
  // xorshift32: effects keep their own stream so that adding one never
  // changes the game's random rolls.
  if (rng_ == 0) rng_ = seed ? seed : 1;
  // These shifts map zero to zero, so a zero state would stay stuck; that is why a zero seed
  // becomes 1.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly; both 0 and 1 can come out.
  return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  clock_ = 0;
  pending_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap the request is dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  glm::vec3 pos(0), dir(0, 0, 1);
  switch (shape) {
    case Shape::Cone: {
      // The square root evens out the spread: a roll of 0.25 gives half the cone angle, where a
      // plain product would crowd the axis.
      float a = glm::radians(coneAngle) * std::sqrt(Rand());
      float th = glm::two_pi<float>() * Rand();
      dir = glm::vec3(std::sin(a) * std::cos(th), std::sin(a) * std::sin(th), std::cos(a));
      float r = shapeRadius * std::sqrt(Rand());
      pos = glm::vec3(r * std::cos(th), r * std::sin(th), 0);
      break;
    }
    case Shape::Sphere: {
      float z = Rand() * 2 - 1, th = glm::two_pi<float>() * Rand();
      float s = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = glm::vec3(s * std::cos(th), s * std::sin(th), z);
      pos = dir * shapeRadius * Rand();
      break;
    }
    case Shape::Box:
      pos = (glm::vec3(Rand(), Rand(), Rand()) - 0.5f) * boxSize;
      dir = glm::vec3(0, -1, 0);
      break;
  }
  Particle p;
  if (simulationSpace == Space::World) {
    const glm::mat4& m = transform().localToWorld();
    p.position = glm::vec3(m * glm::vec4(pos, 1));
    // w = 0 leaves out the translation, and normalizing removes the object's scale from the speed.
    dir = glm::normalize(glm::vec3(m * glm::vec4(dir, 0)));
  } else {
    p.position = pos;
  }
  p.velocity = dir * Vary(startSpeed, speedVariation);
  p.age = 0;
  p.lifetime = std::max(0.01f, Vary(startLifetime, lifetimeVariation));
  p.size = Vary(startSize, sizeVariation);
  p.spin = Rand() * glm::two_pi<float>();
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  glm::vec3 g(0, -9.81f * gravityModifier, 0);
  // Exponential damping composes, so two half steps slow a particle as much as one whole step.
  float keep = drag > 0 ? std::exp(-drag * dt) : 1;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Stopped systems leave only here, after the live particles have moved.
  if (!playing_) return;
  clock_ += dt;
  if (looping && duration > 0 && clock_ > duration) {
    clock_ = std::fmod(clock_, duration);
    // The cursor walks `bursts` in list order and halts at the first one still to come, so keep
    // the list sorted by time.
    nextBurst_ = 0;
  }
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= clock_) Emit(bursts[nextBurst_++].count);
  if (isEmitting()) {
    // At rate 10 and dt 0.016 each step adds 0.16; the seventh reaches 1.12, emits one and carries
    // 0.12.
    pending_ += rateOverTime * dt;
    int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    Emit(n);
  } else if (particles_.empty()) {
    playing_ = false;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() { live_.Add(this, liveSlot_); }
void ParticleSystem::OnDisable() { live_.Remove(liveSlot_); }

}  // namespace ss
