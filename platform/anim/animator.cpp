/*
 * Runs a state machine over animation clips, one step per LateUpdate. Advance moves the play time
 * on, which collects root motion, writes the pose and fires events, then moves the object if
 * asked, tests transitions and finally notifies the other behaviours. State changes by name or by
 * transition go through Enter, which resets the play time and event cursor, bumps playSerial_ and
 * rebinds the tracks. Event receivers run in the middle of a step and may change the state or
 * destroy the animator, so the code after them checks Alive and the serial before it goes on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"

namespace ss {

namespace {

const std::string kNoState;
constexpr int kMaxLoopsPerAdvance = 64;  // a huge step (a hitch) skips ahead rather than spinning

// The lower bound keeps the divisions and fmod by this length defined for a zero-length clip. A
// state without a clip runs as if it lasted one second, so its exit times still work.
float ClipLength(const AnimationClip* clip) { return clip ? std::max(clip->duration, 1e-4f) : 1.0f; }

}  // namespace

// ---- parameters ----------------------------------------------------------

AnimatorParameter* Animator::Find(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameter& Animator::FindOrAdd(std::string_view name, AnimatorParameterType type) {
  // A parameter that already exists keeps its declared type, whichever setter reaches it.
  if (AnimatorParameter* p = Find(name)) return *p;
  params_.push_back({std::string(name), type});
  return params_.back();
}

void Animator::SetBool(std::string_view name, bool value) { FindOrAdd(name, AnimatorParameterType::Bool).boolValue = value; }
void Animator::SetFloat(std::string_view name, float value) {
  FindOrAdd(name, AnimatorParameterType::Float).floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  FindOrAdd(name, AnimatorParameterType::Int).intValue = value;
}
void Animator::SetTrigger(std::string_view name) { FindOrAdd(name, AnimatorParameterType::Trigger).boolValue = true; }
void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorParameter* p = Find(name)) p->boolValue = false;
}
bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->boolValue;
}
float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? p->floatValue : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? p->intValue : 0;
}

// ---- states --------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  // The old state, bindings and root track refer to the old controller's data, so they are dropped
  // before anything else, and a null controller leaves the animator idle.
  state_ = -1;
  bound_.clear();
  rootTrack_ = nullptr;
  if (!controller_) return;
  params_ = controller_->parameters();
  if (int d = controller_->defaultState(); d >= 0) Enter(d, 0);
}

const AnimatorState* Animator::state() const {
  return controller_ && state_ >= 0 ? &controller_->state(state_) : nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName) >= 0;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  int index = controller_ ? controller_->FindState(stateName) : -1;
  if (index < 0) {
    Trace::Event("animator_no_state", {{"object", gameObject().name}, {"state", std::string(stateName)}});
    return false;
  }
  const AnimationClip* clip = controller_->state(index).clip.get();
  // Converts the clamped fraction to seconds: 0.5 on a 2 s clip starts at 1 s.
  Enter(index, std::clamp(normalizedTime, 0.0f, 1.0f) * ClipLength(clip));
  return true;
}

const std::string& Animator::currentStateName() const {
  const AnimatorState* s = state();
  return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = state();
  // After two full loops of a 1 s clip and 0.5 s into the third this gives 2 + 0.5 = 2.5.
  return s ? static_cast<float>(loops_) + time_ / ClipLength(s->clip.get()) : 0.0f;
}

void Animator::Enter(int stateIndex, float seconds) {
  state_ = stateIndex;
  time_ = seconds;
  loops_ = 0;
  // Bumped even when the state already playing is entered again, because comparing state indices
  // would miss such a restart.
  ++playSerial_;
  nextEvent_ = 0;
  if (const AnimationClip* clip = state()->clip.get()) {
    const auto& ev = clip->events;
    // Events before the start point of this play are not due.
    nextEvent_ = static_cast<size_t>(
        std::lower_bound(ev.begin(), ev.end(), seconds, [](const AnimationEvent& e, float t) { return e.time < t; }) -
        ev.begin());
  }
  Rebind();
}

// Looks up the target of each track of the current clip. bound_ runs parallel to the clip's
// tracks, so the root track gets an empty entry too: that keeps the indices aligned and makes
// ApplyPose pass over it, as its motion is handled separately.
void Animator::Rebind() {
  bound_.clear();
  rootTrack_ = nullptr;
  const AnimatorState* s = state();
  if (!s || !s->clip) return;
  for (const AnimationTrack& track : s->clip->tracks) {
    if (track.path.empty()) {
      rootTrack_ = &track;
      bound_.emplace_back();
    } else {
      bound_.emplace_back(transform().Find(track.path));
    }
  }
}

// ---- advancing -----------------------------------------------------------

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds) {
  if (!state()) return;
  // The deltas describe one advance only. They are cleared here and then summed over each stretch
  // of the clip that this advance covers.
  deltaPosition_ = glm::vec3(0.0f);
  deltaRotation_ = glm::quat(1, 0, 0, 0);
  // The two speeds multiply, and a negative product counts as zero, so clips do not play
  // backwards.
  float dt = std::max(0.0f, seconds * speed * state()->speed);
  // Taken before the time moves, since a looping state's exit test needs both ends of the step.
  float before = normalizedTime();
  if (!AdvanceClip(dt)) return;  // an event receiver switched state or destroyed us
  if (applyRootMotion && rootTrack_) {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + deltaPosition_);
    t.SetLocalRotation(glm::normalize(t.localRotation() * deltaRotation_));
  }
  TryTransitions(before, normalizedTime());
  SendAnimatorMove();
}

// Moves the play time on by dt, wrapping loops, firing the events passed and
// collecting root motion. False when an event receiver changed the state.
bool Animator::AdvanceClip(float dt) {
  std::shared_ptr<const AnimationClip> clip = state()->clip;  // kept alive through the receivers
  const float length = ClipLength(clip.get());
  const bool loop = clip && clip->loop;
  const unsigned serial = playSerial_;
  for (int wraps = 0;; ++wraps) {
    const float from = time_;
    float target = from + dt;
    // Example with a 1 s looping clip at 0.75 and dt 0.5: the first pass stops at 1, leaves dt at
    // 0.25 and restarts at 0, and the second ends at 0.25 with loops_ one higher. Once the wrap
    // limit is reached, fmod folds what is left into a single loop, and the loops skipped that way
    // are not counted. A clip that does not loop stays at its end.
    const bool wrap = loop && target >= length && wraps < kMaxLoopsPerAdvance;
    if (wrap)
      target = length;  // to the end of this loop; the rest of dt goes on in the next
    else
      target = loop ? std::fmod(target, length) : std::min(target, length);
    ApplyRootMotion(from, target);
    time_ = target;
    // Only the final time of the step is posed, and before its events fire, so their receivers see
    // that pose.
    if (!wrap) ApplyPose();
    FireEvents(target);
    // After a state change time_, loops_ and nextEvent_ belong to the new play, so the rest of
    // this step must not touch them.
    if (!Alive() || serial != playSerial_) return false;
    if (!wrap) return true;
    dt -= length - from;
    time_ = 0;
    ++loops_;
    nextEvent_ = 0;
  }
}

// Fires the events due up to and including `to`. An event exactly at the clip's end fires before
// the wrap, and one at 0 fires in the next pass, once nextEvent_ is back at 0.
void Animator::FireEvents(float to) {
  const AnimationClip* clip = state()->clip.get();
  if (!clip) return;
  const unsigned serial = playSerial_;
  GameObject& owner = gameObject();
  while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= to) {
    // The cursor moves past the event before the receivers run, so that a Play from one of them
    // can set nextEvent_ without it being changed afterwards.
    const std::string function = clip->events[nextEvent_++].function;
    bool handled = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < owner.components().size(); ++i) {
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(owner.components()[i].get());
      if (receiver && owner.components()[i]->Alive()) handled |= receiver->ReceiveAnimationEvent(function);
      if (!Alive()) return;
    }
    if (!handled) Trace::Event("animation_event_unhandled", {{"object", owner.name}, {"event", function}});
    // Checked only after the components have been gone through, so the remaining receivers of this
    // event still run when one of them switches the state.
    if (serial != playSerial_) return;
  }
}

void Animator::ApplyPose() {
  const AnimationClip* clip = state()->clip.get();
  if (!clip) return;
  for (size_t i = 0; i < clip->tracks.size() && i < bound_.size(); ++i)
    if (Transform* t = bound_[i].get()) clip->tracks[i].Apply(*t, time_);
  // Scale on the object itself is a pose, not motion.
  if (rootTrack_ && !rootTrack_->scale.empty())
    transform().SetLocalScale(AnimationClip::Sample(rootTrack_->scale, time_));
}

// Adds the motion between two times of the same loop to the deltas. A root track without rotation
// or position keys samples as identity or zero and so adds nothing for that part.
void Animator::ApplyRootMotion(float fromTime, float toTime) {
  if (!rootTrack_ || toTime <= fromTime) return;
  glm::quat q0 = AnimationClip::Sample(rootTrack_->rotation, fromTime);
  glm::quat q1 = AnimationClip::Sample(rootTrack_->rotation, toTime);
  glm::vec3 move = AnimationClip::Sample(rootTrack_->position, toTime) - AnimationClip::Sample(rootTrack_->position, fromTime);
  // The clip's motion is relative to its own heading at `fromTime`, carried
  // along the object's current heading.
  glm::quat heading = transform().localRotation() * deltaRotation_;
  // If the clip faces 90 degrees left at `fromTime` and moves one unit that way, inverse(q0) makes
  // it one unit straight ahead, and heading then points it where the object faces. heading
  // includes deltaRotation_ because the object has not been turned yet by earlier stretches of
  // this step.
  deltaPosition_ += heading * (glm::inverse(q0) * move);
  deltaRotation_ = glm::normalize(deltaRotation_ * (glm::inverse(q0) * q1));
}

// ---- transitions ---------------------------------------------------------

bool Animator::Passes(const AnimatorTransition& t, float prevNorm, float curNorm, bool loop) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = Find(c.parameter);
    if (!p) return false;
    float v = p->type == AnimatorParameterType::Float ? p->floatValue
              : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                      : (p->boolValue ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::IsTrue: ok = p->boolValue; break;
      case ConditionMode::IsFalse: ok = !p->boolValue; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  if (!t.hasExitTime && !t.conditions.empty()) return true;
  float e = t.exitTime;
  // A clip that does not loop holds at 1, so its exit point stays passed and a condition that
  // turns true later can still fire the transition.
  if (!loop) return curNorm >= e;
  // A looping state passes its exit point once per loop: at e, e + 1, ...
  float k = std::max(0.0f, std::floor(prevNorm - e) + 1.0f);
  // With exitTime 0.75 and a step from 1.5 to 1.8, k is floor(0.75) + 1 = 1, and the point 1.75
  // lies within the step. The start is exclusive and the end inclusive, so a point reached exactly
  // counts in one step and not again in the next.
  return prevNorm < e + k && e + k <= curNorm;
}

bool Animator::TryTransitions(float prevNorm, float curNorm) {
  const AnimatorState* s = state();
  const bool loop = s->clip && s->clip->loop;
  auto take = [&](const AnimatorTransition& t, bool fromAnyState) {
    int dest = controller_->FindState(t.destination);
    // Without the test against the current state, an any-state transition whose condition stays
    // true would restart its target on each advance.
    if (dest < 0 || (fromAnyState && dest == state_)) return false;
    if (!Passes(t, prevNorm, curNorm, loop)) return false;
    // Triggers are used up only by a transition that is taken; until then, or until ResetTrigger,
    // they stay set.
    for (const AnimatorCondition& c : t.conditions)
      if (AnimatorParameter* p = Find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->boolValue = false;
    Enter(dest, 0);
    return true;
  };
  for (const AnimatorTransition& t : controller_->anyStateTransitions())
    if (take(t, true)) return true;
  for (const AnimatorTransition& t : s->transitions)
    if (take(t, false)) return true;
  return false;
}

// Runs after a transition as well, and Enter leaves the deltas alone, so handlers still read the
// motion of the step just made. The loop goes by index because a handler may add components.
void Animator::SendAnimatorMove() {
  GameObject& owner = gameObject();
  for (size_t i = 0; i < owner.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(owner.components()[i].get());
    if (b && b != this && b->Alive() && b->isActiveAndEnabled()) b->OnAnimatorMove();
    if (!Alive()) return;
  }
}

}  // namespace ss
