#include "platform/ui/slider.h"

#include <algorithm>

namespace ss {

void Slider::SetValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  auto listeners = listeners_;  // a listener may add another
  for (auto& l : listeners) l(v);
}

}  // namespace ss
