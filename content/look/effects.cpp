/*
 * Builds a game object for an effect out of child particle systems. The small functions write
 * presets onto an emitter, and BuildEffect picks which ones an effect needs. An explosion takes
 * the same presets and then overrides them into single bursts, adding a point light that Flash
 * fades out. Nothing here destroys the object.
 */
#include "content/look/effects.h"

#include <algorithm>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace look {

namespace {

using PS = ss::ParticleSystem;

// The explosion's flash: bright at once, gone in a blink.
class Flash : public ss::Behaviour {
 public:
  float peak = 3, seconds = 0.45f;
  // Starting again from zero on enable lets an explosion that was disabled and enabled again flash
  // anew.
  void OnEnable() override { age_ = 0; }
  void Update() override {
    age_ += ss::Time::deltaTime();
    // Falls in a straight line: with peak 3 over 0.45 seconds, it is 2 after 0.15. The max holds
    // it at 0 later instead of going negative, and without a light nothing happens.
    if (auto* l = gameObject().GetComponent<ss::Light>()) l->intensity = peak * std::max(0.0f, 1 - age_ / seconds);
  }

 private:
  float age_ = 0;
};

// Points up (+y) out of the object.
PS* Emitter(ss::GameObject* o, const std::string& name) {
  ss::GameObject* e = ss::CreateObject(name, &o->transform());
  // Turns the emitter's forward +z up to +y.
  e->transform().SetLocalEulerAngles({-90, 0, 0});
  return e->AddComponent<PS>();
}

void Fire(PS* p) {
  p->blend = PS::Blend::Additive;
  p->rateOverTime = 60;
  p->startLifetime = 0.9f;
  p->startSpeed = 2.2f;
  p->startSize = 0.9f;
  p->endSizeScale = 0.3f;
  p->coneAngle = 12;
  p->shapeRadius = 0.4f;
  p->colorOverLifetime = {{0, {1.0f, 0.85f, 0.4f, 0.9f}}, {0.4f, {1.0f, 0.45f, 0.1f, 0.7f}}, {1, {0.6f, 0.1f, 0.0f, 0}}};
}

void Smoke(PS* p) {
  p->rateOverTime = 18;
  p->startLifetime = 3.5f;
  p->startSpeed = 1.6f;
  p->startSize = 1.2f;
  p->endSizeScale = 3.0f;
  p->coneAngle = 15;
  p->drag = 0.3f;
  // Alpha starts at 0 and peaks at 15% of the life, about half a second, so puffs fade in rather
  // than pop up.
  p->colorOverLifetime = {{0, {0.25f, 0.24f, 0.23f, 0}}, {0.15f, {0.25f, 0.24f, 0.23f, 0.55f}}, {1, {0.45f, 0.44f, 0.43f, 0}}};
}

void Sparks(PS* p) {
  p->blend = PS::Blend::Additive;
  p->rateOverTime = 40;
  p->startLifetime = 0.6f;
  p->startSpeed = 7;
  p->startSize = 0.06f;
  p->endSizeScale = 0.5f;
  p->coneAngle = 50;
  p->gravityModifier = 1;
  p->stretch = 0.03f;
  p->colorOverLifetime = {{0, {1, 0.9f, 0.5f, 1}}, {1, {1, 0.4f, 0.1f, 0}}};
}

void Dust(PS* p) {
  p->rateOverTime = 25;
  p->startLifetime = 2.5f;
  p->startSpeed = 0.8f;
  p->startSize = 1.5f;
  p->endSizeScale = 2.5f;
  p->coneAngle = 80;
  p->shapeRadius = 1.2f;
  p->drag = 0.5f;
  p->colorOverLifetime = {{0, {0.7f, 0.6f, 0.45f, 0}}, {0.2f, {0.7f, 0.6f, 0.45f, 0.35f}}, {1, {0.75f, 0.68f, 0.55f, 0}}};
}

}  // namespace

ss::GameObject* BuildEffect(Effect kind, ss::Transform* parent) {
  // Indexed by the enum's value, so the order must be that of Effect.
  const char* names[] = {"Fire", "Smoke", "Sparks", "Explosion", "Dust"};
  ss::GameObject* o = ss::CreateObject(names[static_cast<int>(kind)], parent);
  switch (kind) {
    case Effect::Fire:
      Fire(Emitter(o, "Flames"));
      Smoke(Emitter(o, "Smoke"));
      break;
    case Effect::Smoke: Smoke(Emitter(o, "Smoke")); break;
    case Effect::Sparks: Sparks(Emitter(o, "Sparks")); break;
    case Effect::Dust: Dust(Emitter(o, "Dust")); break;
    case Effect::Explosion: {
      // One burst of each, then the system falls quiet.
      PS* ball = Emitter(o, "Fireball");
      // The preset comes first because it writes many of the fields changed below; called later,
      // it would undo them.
      Fire(ball);
      ball->shape = PS::Shape::Sphere;
      ball->shapeRadius = 0.8f;
      ball->startSpeed = 5;
      ball->startSize = 1.5f;
      ball->endSizeScale = 1.4f;
      ball->drag = 3;
      // With no steady rate, the 24 particles of the burst at time 0 are the whole fireball.
      ball->rateOverTime = 0;
      ball->looping = false;
      ball->duration = 1;
      ball->bursts = {{0, 24}};
      ball->colorOverLifetime = {{0, {1.0f, 0.8f, 0.4f, 0.7f}}, {0.3f, {1.0f, 0.4f, 0.1f, 0.45f}}, {1, {0.5f, 0.1f, 0.0f, 0}}};
      PS* smoke = Emitter(o, "Smoke");
      Smoke(smoke);
      smoke->shape = PS::Shape::Sphere;
      smoke->rateOverTime = 0;
      smoke->looping = false;
      smoke->duration = 3;
      // A tenth of a second late, so the fireball shows first.
      smoke->bursts = {{0.1f, 25}};
      smoke->startSpeed = 3;
      PS* sparks = Emitter(o, "Sparks");
      Sparks(sparks);
      sparks->shape = PS::Shape::Sphere;
      sparks->rateOverTime = 0;
      sparks->looping = false;
      sparks->duration = 1;
      sparks->startSpeed = 14;
      sparks->bursts = {{0, 60}};
      auto* flash = o->AddComponent<ss::Light>();
      flash->type = ss::Light::Type::Point;
      flash->color = {1.0f, 0.6f, 0.25f, 1};
      // The same as Flash's peak, so the brightness doesn't jump at its first update.
      flash->intensity = 3;
      flash->range = 18;
      o->AddComponent<Flash>();
      break;
    }
  }
  return o;
}

}  // namespace look
