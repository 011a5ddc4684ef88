#pragma once
// The clocks. Scaled time follows the global time scale (0 freezes it, along
// with physics and scaled waits); real time always runs. Inside a physics step
// deltaTime() is the fixed step.
namespace ss {

struct TimeState {
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double deltaTime = 0;           // scaled, this frame
  double unscaledDeltaTime = 0;   // real, this frame
  double time = 0;                // scaled clock
  double unscaledTime = 0;        // real clock since the world began
  double fixedTime = 0;           // scaled clock of the last physics step
  long frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  static TimeState& State();
};

}  // namespace ss
