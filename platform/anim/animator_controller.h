#pragma once
// An animation controller asset, shared by every animator that uses it: the
// parameters with their defaults, the states (each plays one clip) and the
// transitions between them. Transitions are instant (no cross-fade); one
// fires when all its conditions hold and, if it has an exit time, when the
// state's normalized time crosses that point. A transition without
// conditions always waits for its exit time. "Any state" transitions are
// checked first, from whatever state is playing (never into itself).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace ss {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;  // also a trigger's "set" state
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized: 1 = the end of the clip

  // Builders, for content code: ctrl.AddTransition("Idle", "Run").When("Run").
  AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::IsTrue, float threshold = 0);
  AnimatorTransition& ExitTime(float normalized);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;

  AnimatorParameter& AddParameter(std::string paramName, AnimatorParameterType type);
  // The first state added is the default one unless SetDefaultState says otherwise.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
  // Both states must exist already; returns the transition to add conditions to.
  AnimatorTransition& AddTransition(std::string_view from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  void SetDefaultState(std::string_view stateName);

  int FindState(std::string_view stateName) const;  // -1 when there is none
  const AnimatorState& state(int index) const { return states_[static_cast<size_t>(index)]; }
  int stateCount() const { return static_cast<int>(states_.size()); }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::unordered_map<std::string, int> stateIndex_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
};

}  // namespace ss
