#pragma once
// Behaviours: components with an enabled flag and lifecycle hooks. The world
// calls, for each behaviour:
//   Awake        once, when its object is first active in the hierarchy
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first frame step
//   FixedUpdate  every physics step (0.02 s of scaled time)
//   Update       every frame
//   LateUpdate   every frame, after all updates, routines and delayed calls
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when destroyed (only if it ever woke)
// plus contact, root-motion and app-pause callbacks delivered by the systems.
//
// The empty base FixedUpdate/Update/LateUpdate tell the world that this
// behaviour has no such step, so the frame loop stops calling it; overrides
// therefore never call these base versions.
#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace ss {

class Collider;
struct Collision;
class World;

using RoutineId = unsigned long;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { skips_[kFixedStep] = true; }
  virtual void Update() { skips_[kFrameStep] = true; }
  virtual void LateUpdate() { skips_[kLateStep] = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts, delivered in the physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // Called instead of applying an animation's root motion, when overridden
  // by a behaviour that moves its object itself.
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Timed routines run on this behaviour and end with its object.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed call of one of this behaviour's member functions after scaled
  // seconds. Several pending calls of one function all run; only destroying
  // the behaviour cancels them.
  template <class T>
  void Invoke(void (T::*fn)(), float delaySeconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall([self, fn] { (self->*fn)(); }, delaySeconds);
  }
  void CancelInvoke();

 private:
  friend class World;
  void ScheduleCall(std::function<void()> call, float delaySeconds);

  enum Step { kFixedStep, kFrameStep, kLateStep, kSteps };
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool skips_[kSteps] = {false, false, false};  // has no such step
  long stepIndex_[kSteps] = {-1, -1, -1};       // place in the world's step lists
};

}  // namespace ss
