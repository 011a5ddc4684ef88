#pragma once
// A canvas holds UI widgets. Screen-space canvases cover the screen and are
// laid out in reference units (1920 x 1080 by default) scaled to the actual
// screen, so a layout reads the same on every phone; they draw over the 3D
// frame in `sortingOrder`. World-space canvases (health bars over enemies)
// sit in the scene, sized by their own RectTransform and placed by their
// Transform. Widgets draw in hierarchy order: later siblings on top.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/render/live_list.h"
#include "platform/ui/rect_transform.h"

namespace ss {

class World;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

  // Screen pixels per reference unit.
  float scaleFactor() const;
  // A canvas inside another draws as part of it.
  bool isRootCanvas() const;
  // The canvas's own rectangle and its matrix to screen pixels (world-space
  // canvases: to their own plane, in reference units).
  UiRect rootRect() const;
  glm::mat3 rootToScreen() const;

  static glm::vec2 ScreenSize();
  static const LiveList<Canvas>& Live() { return live_; }
  // Enabled root canvases of a world in drawing order: by sorting order,
  // then in the order they first came alive.
  static std::vector<Canvas*> RootCanvases(const World& world);
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline LiveList<Canvas> live_;
  static inline unsigned long nextSequence_ = 0;
  long liveSlot_ = -1;
  unsigned long sequence_ = 0;
};

}  // namespace ss
