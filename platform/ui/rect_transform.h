#pragma once
// Rectangle placement of a UI object inside its parent's rectangle: anchors
// (fractions of the parent: min and max corners), a pivot (fraction of the
// own rectangle), a size added to the anchored span, and a position of the
// pivot relative to the anchors. The object's Transform adds its local scale
// (x, y) and rotation about z around the pivot, for pops and spinning icons.
// Units are the canvas's reference units (1920 x 1080 scaled to the screen).
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace ss {

struct UiRect {
  glm::vec2 min{0};
  glm::vec2 max{0};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};

  // Shorthands for the common placements.
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fill the parent, inset by margins (left, bottom, right, top).
  void Stretch(glm::vec4 margins = {0, 0, 0, 0});
  // Fixed size at an anchor point of the parent; pivot follows the anchor.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // The rectangle in own units, pivot at the origin, worked out now from
  // the parents.
  UiRect rect() const;
  // Own units to screen pixels (bottom-left origin), and back.
  glm::mat3 toScreen() const;
  std::array<glm::vec2, 4> ScreenCorners() const;  // bl, br, tr, tl
  bool ContainsScreenPoint(glm::vec2 screen) const;
  glm::vec2 screenPosition() const;  // where the pivot is
  // Moves the pivot onto a screen point (health bars over enemies).
  void SetScreenPosition(glm::vec2 screen);

  // Layout passes (drawing, hit tests) go top-down: the parent's rectangle
  // and matrix give this one's, kept until the next pass.
  void Resolve(const UiRect& parentRect, const glm::mat3& parentToScreen);
  void ResolveAsRoot(const UiRect& rect, const glm::mat3& toScreen) {
    rect_ = rect;
    toScreen_ = toScreen;
  }
  const UiRect& resolvedRect() const { return rect_; }
  const glm::mat3& resolvedToScreen() const { return toScreen_; }
  bool ResolvedContains(glm::vec2 screen) const;

 private:
  void ResolveFromParents() const;
  glm::mat3 OwnRotationScale() const;

  mutable UiRect rect_;
  mutable glm::mat3 toScreen_{1.0f};
};

}  // namespace ss
