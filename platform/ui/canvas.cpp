/*
 * Works out how a canvas maps to the screen and which canvases draw, in what order. Enabled
 * canvases enter a shared live list through OnEnable, and RootCanvases filters and sorts that list
 * for a world. For overlay canvases, scaleFactor feeds both rootRect and rootToScreen, so layout
 * and pixels agree.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace ss {

glm::vec2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  glm::vec2 s = ScreenSize();
  // Blending logarithms treats doubling and halving evenly: twice the width and half the height at
  // 0.5 gives 2^0 = 1. The floor of 1 avoids dividing by zero.
  float lw = std::log2(s.x / std::max(referenceResolution.x, 1.0f));
  float lh = std::log2(s.y / std::max(referenceResolution.y, 1.0f));
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

UiRect Canvas::rootRect() const {
  if (renderMode == RenderMode::WorldSpace) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100, 100);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    return {-pivot * size, (glm::vec2(1) - pivot) * size};
  }
  return {{0, 0}, ScreenSize() / scaleFactor()};
}

glm::mat3 Canvas::rootToScreen() const {
  if (renderMode == RenderMode::WorldSpace) return glm::mat3(1.0f);
  float s = scaleFactor();
  glm::mat3 m(1.0f);
  m[0][0] = s;
  m[1][1] = s;
  return m;
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
  std::vector<Canvas*> out;
  for (size_t i = 0; i < live_.size(); ++i)
    if (&live_[i]->gameObject().world() == &world && live_[i]->isRootCanvas()) out.push_back(live_[i]);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence_ < b->sequence_;
  });
  return out;
}

void Canvas::OnEnable() {
  // Numbered once, so disabling and enabling again keeps a canvas's place among equals.
  if (sequence_ == 0) sequence_ = ++nextSequence_;
  live_.Add(this, liveSlot_);
}
void Canvas::OnDisable() { live_.Remove(liveSlot_); }

}  // namespace ss
