#pragma once
// The level clock on the level controller: counts the time limit down in
// scaled time once started, and reports a loss when it runs out.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/slider.h"

class Timer : public ss::Behaviour {
 public:
  float timeLeft = 300;
  bool stop = true;
  ss::Ref<ss::Slider> timeSlider;
  float minutes = 0;
  float seconds = 0;
  std::string minuteText;
  std::string secondsText;
  float totalTime = 0;
  bool callOnce = true;

  void StartTimer(float from);
  void Update() override;
};
