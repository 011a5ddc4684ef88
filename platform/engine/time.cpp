/*
 * Gives game code float readings of the current world's clocks, which are kept as doubles.
 * deltaTime() and time() switch to the fixed-step values while inFixedStep is set; the other
 * readings do not.
 */
#include "platform/engine/time.h"

#include "platform/engine/world.h"

namespace ss {

TimeState& Time::State() { return World::Current().time(); }

float Time::deltaTime() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::time() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
// Negative scales become 0, so scaled time can freeze but not reverse.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return State().frameCount; }

}  // namespace ss
