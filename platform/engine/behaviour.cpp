/*
 * Joins a behaviour's enabled flag to its object's active state and forwards routines and delayed
 * calls to the object's world, passing itself as their owner.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace ss {

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool on) {
  // Setting the same value again must not repeat the enable or disable step.
  if (enabled_ == on) return;
  enabled_ = on;
  World& w = gameObject().world();
  // On an inactive object only the flag changes.
  if (!gameObject().activeInHierarchy()) return;
  if (on)
    w.WakeAndEnable(*this);
  else
    w.MakeNotLive(*this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  return gameObject().world().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { gameObject().world().StopRoutine(id); }

void Behaviour::StopAllCoroutines() { gameObject().world().StopRoutinesOf(*this); }

void Behaviour::ScheduleCall(std::function<void()> call, float delaySeconds) {
  gameObject().world().Schedule(*this, std::move(call), delaySeconds);
}

}  // namespace ss
