/*
 * Turns anchors, pivot, size and position into a rectangle around the pivot and a matrix to screen
 * pixels. Layout passes call Resolve from the parent down and then read the stored result. The
 * on-demand getters instead climb to the nearest placed ancestor or root canvas through
 * ResolveFromParents and work the chain out again. Both routes write the same `rect_` and
 * `toScreen_`, so ResolvedContains is only as fresh as the last of them.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

namespace ss {

namespace {

glm::mat3 Translate(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1);
  return m;
}

}  // namespace

// Margins become a negative size and a shift of the centre. Left 10 and right 30 in a parent 100
// wide give a width of 60 centred at 40, so it covers 10 to 70.
void RectTransform::Stretch(glm::vec4 m) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(m.x + m.z), -(m.y + m.w)};
  anchoredPosition = {(m.x - m.z) * 0.5f, (m.y - m.w) * 0.5f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // Sharing the anchor as pivot means {1, 1} with position zero puts the top right corner on the
  // parent's top right corner.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Resolve(const UiRect& parentRect, const glm::mat3& parentToScreen) {
  glm::vec2 ps = parentRect.size();
  glm::vec2 aMin = parentRect.min + anchorMin * ps;
  glm::vec2 aMax = parentRect.min + anchorMax * ps;
  // With both anchors at one point the span is zero and sizeDelta is the whole size; with anchors
  // apart it is added to the span.
  glm::vec2 size = aMax - aMin + sizeDelta;
  glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  rect_ = {-pivot * size, (glm::vec2(1) - pivot) * size};
  // Applied right to left: scale and rotate about the pivot, move the pivot into place, then go
  // through the parent. Another order would swing the pivot itself around.
  toScreen_ = parentToScreen * Translate(pivotAt) * OwnRotationScale();
}

glm::mat3 RectTransform::OwnRotationScale() const {
  const Transform& t = transform();
  glm::vec3 s = t.localScale();
  // Only the turn about z and the x and y scales are used.
  float angle = glm::eulerAngles(t.localRotation()).z;
  float c = std::cos(angle), sn = std::sin(angle);
  glm::mat3 rs(1.0f);
  rs[0] = glm::vec3(c * s.x, sn * s.x, 0);
  rs[1] = glm::vec3(-sn * s.y, c * s.y, 0);
  return rs;
}

void RectTransform::ResolveFromParents() const {
  // Resolve is not const, but it writes only the two mutable cache fields.
  auto* self = const_cast<RectTransform*>(this);
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // A root canvas supplies its own rectangle, so the anchors of this object play no part.
    self->rect_ = canvas->rootRect();
    self->toScreen_ = canvas->rootToScreen();
    return;
  }
  // Placed against the nearest ancestor that has a rectangle: a placed
  // object, or the canvas itself (objects in between are plain containers,
  // as in the drawing walk).
  for (const Transform* a = transform().parent(); a; a = a->parent()) {
    if (const auto* parent = a->gameObject().GetComponent<RectTransform>()) {
      parent->ResolveFromParents();
      self->Resolve(parent->rect_, parent->toScreen_);
      return;
    }
    if (const Canvas* c = a->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
      self->Resolve(c->rootRect(), c->rootToScreen());
      return;
    }
  }
  // Not under a canvas: place against the whole screen at scale 1.
  self->Resolve({{0, 0}, Canvas::ScreenSize()}, glm::mat3(1.0f));
}

UiRect RectTransform::rect() const {
  ResolveFromParents();
  return rect_;
}

glm::mat3 RectTransform::toScreen() const {
  ResolveFromParents();
  return toScreen_;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  UiRect r = rect();
  glm::mat3 m = toScreen();
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1)); };
  return {at(r.min.x, r.min.y), at(r.max.x, r.min.y), at(r.max.x, r.max.y), at(r.min.x, r.max.y)};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  ResolveFromParents();
  return ResolvedContains(screen);
}

bool RectTransform::ResolvedContains(glm::vec2 screen) const {
  // A zero scale anywhere up the chain flattens the matrix, which then has no inverse; such a
  // rectangle is never hit.
  if (std::abs(glm::determinant(toScreen_)) < 1e-12f) return false;
  glm::vec2 local = glm::vec2(glm::inverse(toScreen_) * glm::vec3(screen, 1));
  return rect_.Contains(local);
}

glm::vec2 RectTransform::screenPosition() const { return glm::vec2(toScreen()[2]); }

void RectTransform::SetScreenPosition(glm::vec2 screen) {
  // Shift the anchored position by the screen offset, taken back through
  // the parent's scale and rotation.
  glm::mat3 m = toScreen();
  glm::mat3 own = OwnRotationScale();
  if (std::abs(glm::determinant(own)) < 1e-12f) return;
  // Undoing the object's own scale and rotation leaves the parent's matrix times a translation,
  // whose first two columns are the parent's alone.
  glm::mat3 parentLinear = m * glm::inverse(own);
  glm::vec2 delta = screen - glm::vec2(m[2]);
  // The offset is a direction, not a point, so the translation is left out. Under a parent scaled
  // by 2, 10 pixels become 5 units.
  glm::mat2 lin{glm::vec2(parentLinear[0]), glm::vec2(parentLinear[1])};
  if (std::abs(glm::determinant(lin)) < 1e-12f) return;
  anchoredPosition += glm::inverse(lin) * delta;
}

}  // namespace ss
