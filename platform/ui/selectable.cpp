/*
 * Chooses the state tint of a control's target graphic and keeps the control in the shared live
 * list from OnEnable to OnDisable.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace ss {

glm::vec4 Selectable::TintFor(const Graphic& g) const {
  const Graphic* target = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>();
  if (target != &g) return glm::vec4(1);
  // The order is the priority: disabled beats pressed, and pressed beats hovered.
  if (!IsInteractable()) return colors.disabled;
  if (pressed) return colors.pressed;
  if (hovered) return colors.highlighted;
  if (selected) return colors.selected;
  return colors.normal;
}

RectTransform* Selectable::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Selectable::OnEnable() { live_.Add(this, liveSlot_); }
void Selectable::OnDisable() {
  live_.Remove(liveSlot_);
  // Otherwise a control disabled mid-press would still look pressed when enabled again.
  pressed = hovered = false;
}

}  // namespace ss
