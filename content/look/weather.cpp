/*
 * Each builder creates an object through Weather, which attaches the camera follower with its
 * height, then adds a particle system and sets it up. The numbers depend on each other: speed
 * times lifetime has to cover the height, as 18 * 0.75 = 13.5 does for rain at 12, and rate times
 * lifetime has to stay under maxParticles.
 */
#include "content/look/weather.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace look {

namespace {

// Keeps its object above the main camera.
class AboveCamera : public ss::Behaviour {
 public:
  float height = 12;
  void LateUpdate() override {
    // Only the position is set, so the box doesn't tilt with the camera; with no main camera it
    // stays put.
    if (const ss::Camera* c = ss::Camera::main()) transform().SetPosition(c->transform().position() + glm::vec3(0, height, 0));
  }
};

ss::GameObject* Weather(const char* name, float height) {
  ss::GameObject* o = ss::CreateObject(name);
  o->AddComponent<AboveCamera>()->height = height;
  return o;
}

}  // namespace

ss::GameObject* BuildRain() {
  ss::GameObject* o = Weather("Rain", 12);
  auto* ps = o->AddComponent<ss::ParticleSystem>();
  ps->shape = ss::ParticleSystem::Shape::Box;
  ps->boxSize = {40, 1, 40};
  ps->rateOverTime = 1400;
  // 1400 a second for 0.75 seconds is about 1050 alive, under this cap.
  ps->maxParticles = 1600;
  ps->startLifetime = 0.75f;
  ps->lifetimeVariation = 0.1f;
  ps->startSpeed = 18;
  ps->speedVariation = 0.1f;
  ps->startSize = 0.035f;
  ps->sizeVariation = 0.2f;
  ps->stretch = 0.045f;
  ps->colorOverLifetime = {{0, {0.75f, 0.8f, 0.9f, 0.0f}}, {0.15f, {0.75f, 0.8f, 0.9f, 0.45f}}, {1, {0.75f, 0.8f, 0.9f, 0.4f}}};
  ps->seed = 101;
  return o;
}

ss::GameObject* BuildSnow() {
  ss::GameObject* o = Weather("Snow", 10);
  auto* ps = o->AddComponent<ss::ParticleSystem>();
  ps->shape = ss::ParticleSystem::Shape::Box;
  ps->boxSize = {36, 1, 36};
  ps->rateOverTime = 450;
  // 450 * 7 = 3150 alive, so a higher rate or longer life needs a higher cap.
  ps->maxParticles = 3200;
  ps->startLifetime = 7;
  ps->startSpeed = 1.6f;
  ps->speedVariation = 0.4f;
  ps->startSize = 0.12f;
  ps->sizeVariation = 0.4f;
  ps->colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.1f, {1, 1, 1, 0.9f}}, {0.9f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
  ps->seed = 202;
  return o;
}

}  // namespace look
