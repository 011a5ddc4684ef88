/*
 * Keeps a value within a range and lays out the fill and handle to match. Pointer and key input
 * both go through SetValue, and Store does the clamping, rounding and redrawing. Listeners run
 * only after a real change, when the visuals are already up to date.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ss {

bool Slider::Store(float v) {
  // The limits may be given in descending order, while std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return false;
  value_ = v;
  UpdateVisuals();
  return true;
}

void Slider::SetValue(float v) {
  if (!Store(v)) return;
  auto listeners = listeners_;  // a listener may add another
  for (auto& l : listeners) l(value_);
}

void Slider::SetValueWithoutNotify(float v) { Store(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Descending limits work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(glm::vec2 screen) {
  if (!IsInteractable()) return;
  // Measured along the fill's parent (the track) when there is one, else
  // along the slider itself.
  const RectTransform* track = fillRect && fillRect->transform().parent()
                                   ? fillRect->transform().parent()->gameObject().GetComponent<RectTransform>()
                                   : nullptr;
  if (!track) track = rectTransform();
  if (!track) return;
  glm::mat3 m = track->toScreen();
  // A track scaled to nothing has no inverse, so the pointer cannot be placed on it.
  if (std::abs(glm::determinant(m)) < 1e-12f) return;
  glm::vec2 local = glm::vec2(glm::inverse(m) * glm::vec3(screen, 1));
  UiRect r = track->rect();
  int axis = vertical() ? 1 : 0;
  float span = r.max[axis] - r.min[axis];
  if (span <= 0) return;
  // On a track from -100 to 100, a pointer at 50 gives 0.75, or 0.25 when reversed; a range of 0
  // to 10 then yields 7.5 or 2.5.
  float t = std::clamp((local[axis] - r.min[axis]) / span, 0.0f, 1.0f);
  if (reversed()) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::OnMove(MoveDirection d) {
  bool along = vertical() ? (d == MoveDirection::Up || d == MoveDirection::Down)
                          : (d == MoveDirection::Left || d == MoveDirection::Right);
  // False leaves a move across the slider free to change the selection.
  if (!along || !IsInteractable()) return false;
  bool up = d == MoveDirection::Right || d == MoveDirection::Up;
  if (reversed()) up = !up;
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + (up ? step : -step));
  // Also true at the end of the range, so pushing on there does not leave the slider.
  return true;
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = vertical() ? 1 : 0;
  if (RectTransform* f = fillRect.get()) {
    glm::vec2 mn(0, 0), mx(1, 1);
    // The fill grows from the starting end: at 0.3 it spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed()) mn[axis] = 1 - t; else mx[axis] = t;
    f->SetAnchors(mn, mx);
    f->sizeDelta = {0, 0};
    f->anchoredPosition = {0, 0};
  }
  if (RectTransform* h = handleRect.get()) {
    glm::vec2 mn(0, 0), mx(1, 1);
    float at = reversed() ? 1 - t : t;
    // Both anchors meet at the value along the axis and stay stretched across it. The handle's
    // sizeDelta is left alone, so it keeps its own length.
    mn[axis] = mx[axis] = at;
    h->SetAnchors(mn, mx);
    h->anchoredPosition = {0, 0};
  }
}

}  // namespace ss
