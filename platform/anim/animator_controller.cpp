/*
 * Assembles the shared description of a state machine: parameters, states and transitions. States
 * live in a vector and are addressed by index, with a map from name to index, so transitions can
 * be checked against known states as they are added. The builders return references for further
 * setup.
 */
#include "platform/anim/animator_controller.h"

#include <cassert>

namespace ss {

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
  // Conditions add up over chained calls, and all of them have to hold.
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}

AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type) {
  for (auto& p : parameters_)
    if (p.name == paramName) {
      // Declaring a name again changes its type but keeps its stored default values.
      p.type = type;
      return p;
    }
  parameters_.push_back({std::move(paramName), type});
  return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  int index = static_cast<int>(states_.size());
  // The map copies the name before the next line moves it away.
  stateIndex_[stateName] = index;
  states_.push_back({std::move(stateName), std::move(clip)});
  return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
  int index = FindState(from);
  assert(index >= 0 && "transition from a state that was not added");
  assert(FindState(to) >= 0 && "transition into a state that was not added");
  auto& list = states_[static_cast<size_t>(index)].transitions;
  list.push_back({std::move(to)});
  // The reference points into a vector, so finish the When and ExitTime chain before adding
  // another transition to the same list.
  return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  assert(FindState(to) >= 0 && "transition into a state that was not added");
  anyState_.push_back({std::move(to)});
  return anyState_.back();
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
  // An unknown name leaves the earlier default in place.
  if (int i = FindState(stateName); i >= 0) defaultState_ = i;
}

int AnimatorController::FindState(std::string_view stateName) const {
  auto it = stateIndex_.find(std::string(stateName));
  return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace ss
