#pragma once
// A fresh world per test, stepped headless at a fixed 1/60 s frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace ss::testing {

class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  std::vector<std::string> log;  // declared first: the world's teardown still writes to it
  World world;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Steps until at least `seconds` of real time have passed.
  void RealSeconds(double seconds) {
    double end = world.time().unscaledTime + seconds - 1e-9;
    while (world.time().unscaledTime < end) world.Step(kFrame);
  }
};

// Writes every hook it receives into a shared log as "name:Hook".
class Probe : public Behaviour {
 public:
  Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override {
    ++updates;
    if (logFrames) Log("Update");
  }
  void LateUpdate() override {
    if (logFrames) Log("LateUpdate");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

  int updates = 0;
  int fixedSteps = 0;
  bool logFrames = false;

 private:
  void Log(const char* hook) { log_->push_back(name_ + ":" + hook); }
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace ss::testing
