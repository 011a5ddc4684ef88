#pragma once
// A slider: minimum, maximum and a value kept between them. Listeners hear
// every change of the value. Pressing or dragging along it sets the value
// from the pointer's place; left/right (or down/up for vertical sliders) nudge
// it while it is selected. Its fill and handle follow the value.
#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace ss {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void AddListener(std::function<void(float)> onValueChanged) { listeners_.push_back(std::move(onValueChanged)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
  bool OnMove(MoveDirection d) override;
  void Start() override { UpdateVisuals(); }

 private:
  bool Store(float v);  // true when the value changed
  void SetFromPointer(glm::vec2 screen);
  void UpdateVisuals();
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace ss
