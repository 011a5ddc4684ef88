#pragma once
// The top-down walk shared by drawing and hit testing: a root canvas's
// active objects depth-first in drawing order, each RectTransform resolved
// against its parent's on the way.
#include <functional>

namespace ss {

class Canvas;
class GameObject;
class RectTransform;

void VisitCanvas(const Canvas& canvas, const std::function<void(GameObject&, RectTransform&)>& visit);

}  // namespace ss
