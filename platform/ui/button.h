#pragma once
// A button: click listeners run when it is clicked while active, enabled and
// interactable.
#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"

namespace ss {

class Button : public Behaviour {
 public:
  bool interactable = true;

  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool CanClick() const { return interactable && isActiveAndEnabled(); }
  // Returns false (and does nothing) when the button cannot be clicked.
  bool Click();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ss
