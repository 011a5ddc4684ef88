#pragma once
// What the pointer and the menu keys act on: buttons, sliders and input
// fields. Each can be interactable or not, tints its target graphic by state
// (normal, highlighted, pressed, selected, disabled), and receives the event
// system's pointer, navigation and submit events.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/live_list.h"

namespace ss {

class Graphic;
class RectTransform;

enum class MoveDirection { Left, Right, Up, Down };

struct PointerEvent {
  int pointerId = -1;       // -1 the mouse, 0.. touches
  glm::vec2 position{0};    // screen pixels from the bottom-left
  glm::vec2 pressPosition{0};
};

class Selectable : public Behaviour {
 public:
  struct Colors {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 selected{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; the object's first graphic when empty
  Colors colors;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // The state tint for `g`, or white when `g` is not this one's target.
  glm::vec4 TintFor(const Graphic& g) const;
  RectTransform* rectTransform() const;

  // Event system hooks.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Returns true when the move was used here (a slider nudged) instead of
  // moving the selection.
  virtual bool OnMove(MoveDirection) { return false; }
  virtual void OnSubmit() {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  bool pressed = false;
  bool hovered = false;
  bool selected = false;

  void OnEnable() override;
  void OnDisable() override;
  static const LiveList<Selectable>& Live() { return live_; }

 private:
  static inline LiveList<Selectable> live_;
  long liveSlot_ = -1;
};

}  // namespace ss
