#pragma once
// A button: click listeners run when it is clicked while active, enabled and
// interactable. A press and release over it (mouse or a finger) clicks it;
// so does submit while it is selected (keyboard, gamepad).
#include <functional>
#include <vector>

#include "platform/ui/selectable.h"

namespace ss {

class Button : public Selectable {
 public:
  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool CanClick() const { return interactable && isActiveAndEnabled(); }
  // Returns false (and does nothing) when the button cannot be clicked.
  bool Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnSubmit() override { Click(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ss
