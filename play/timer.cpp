/*
 * Counts down by frame time and turns what is left into two-digit texts and a slider position.
 * StartTimer must run first, because the clock begins stopped.
 */
#include "play/timer.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "play/ui_manager.h"

using namespace ss;

namespace {
// Pads 7 to "07" and leaves 12 as it is; fractions are cut off.
std::string TwoDigits(float v) {
  std::string s = std::to_string(static_cast<long>(v));
  return v < 10 ? "0" + s : s;
}
}  // namespace

void Timer::StartTimer(float from) {
  auto& gm = GameManager::instance;
  if (timeSlider && gm && gm->levelStats) timeSlider->maxValue = gm->levelStats->time;
  stop = false;
  timeLeft = totalTime = from;
  Trace::Event("timer_start", {{"from", from}});
}

void Timer::Update() {
  if (stop) return;
  timeLeft -= Time::deltaTime();  // scaled: a paused game stops the clock
  // With 125.4 s left this gives 2 minutes and 5 seconds. Minutes turn negative only once timeLeft
  // is below zero, which marks expiry.
  minutes = std::floor(timeLeft / 60.0f);
  seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
  if (minutes < 0) {
    minutes = seconds = 0;
    // Stopping here makes the loss reported once, not on every later frame.
    stop = true;
    Trace::Event("timer_expired", {{"timeLeft", timeLeft}});
    if (UIManager::instance) StartCoroutine(UIManager::instance->GameOverUI(false, 0));
  }
  minuteText = TwoDigits(minutes);
  secondsText = TwoDigits(seconds);
  if (timeSlider) timeSlider->SetValue(timeLeft);
}
