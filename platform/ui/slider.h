#pragma once
// A slider: minimum, maximum and a value kept between them. Listeners hear
// every change of the value.
#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"

namespace ss {

class Slider : public Behaviour {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;

  float value() const { return value_; }
  void SetValue(float v);
  void AddListener(std::function<void(float)> onValueChanged) { listeners_.push_back(std::move(onValueChanged)); }

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace ss
