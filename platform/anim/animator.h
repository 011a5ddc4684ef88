#pragma once
// An animation controller on a scene object: runs one AnimatorController with
// its own parameter values, current state and play time. It advances in
// scaled time after the frame's updates (its LateUpdate), so parameters set
// in any Update act in the same frame. Disabling it freezes its animation
// where it is.
//
// Each frame: advance the current state (firing the clip's events that were
// reached, once per play and once per loop), write the pose to the named
// child transforms, then take the first transition whose conditions hold.
// Root motion is the clip's track on the object itself: with applyRootMotion
// its per-frame change moves the object; without, behaviours of the object
// move it themselves in OnAnimatorMove, which the animator calls on every
// behaviour of its object each frame it runs (deltaPosition() says what the
// clip would have done).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

namespace ss {

class Animator : public Behaviour {
 public:
  float speed = 1;
  bool applyRootMotion = true;

  // Resets the parameters to the controller's defaults and enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. Setting one the controller does not declare adds it, so an
  // animator set up without it simply never reacts.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

  // Starts a state from the beginning (or at a normalized time); the pose
  // follows at the next advance. False when the controller has no such state.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;

  // The state playing: name ("" when none), its clip time in seconds and its
  // normalized time (0 at the start, 1 at the end of one play; loops go on
  // counting: 2.5 is halfway through the third loop).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  float stateTime() const { return time_; }
  float normalizedTime() const;

  // The root motion of the last advance, in the parent's space.
  const glm::vec3& deltaPosition() const { return deltaPosition_; }
  const glm::quat& deltaRotation() const { return deltaRotation_; }

  // Advances by `seconds` of animation time (before `speed`); LateUpdate
  // calls it with the frame's scaled time. Public for tools and tests.
  void Advance(float seconds);
  // Finds the animated child transforms again (after the hierarchy changed).
  void Rebind();

  void LateUpdate() override;

 private:
  AnimatorParameter* Find(std::string_view name);
  const AnimatorParameter* Find(std::string_view name) const;
  AnimatorParameter& FindOrAdd(std::string_view name, AnimatorParameterType type);
  const AnimatorState* state() const;
  void Enter(int stateIndex, float seconds);
  void FireEvents(float upTo);
  bool AdvanceClip(float dt);
  void ApplyPose();
  void ApplyRootMotion(float fromTime, float toTime);
  bool Passes(const AnimatorTransition& t, float prevNorm, float curNorm, bool loop) const;
  bool TryTransitions(float prevNorm, float curNorm);
  void SendAnimatorMove();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorParameter> params_;
  int state_ = -1;
  float time_ = 0;           // seconds into the clip, 0..duration
  int loops_ = 0;            // completed loops of the current play
  size_t nextEvent_ = 0;     // first event of the clip not fired in this loop
  unsigned playSerial_ = 0;  // bumped by every state change, so events can tell
  std::vector<Ref<Transform>> bound_;  // per track of the current clip
  const AnimationTrack* rootTrack_ = nullptr;
  glm::vec3 deltaPosition_{0.0f};
  glm::quat deltaRotation_{1, 0, 0, 0};
};

}  // namespace ss
