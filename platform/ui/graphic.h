#pragma once
// A drawn UI element (image or text): its colour and whether it catches the
// pointer. The topmost pointer-catching graphic under a touch receives it,
// and so blocks what lies behind.
#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/ui/rect_transform.h"

namespace ss {

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The object's placement; added with a default size if missing.
  RectTransform& rectTransform();
};

}  // namespace ss
