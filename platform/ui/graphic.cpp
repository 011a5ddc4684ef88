/*
 * Looks up the object's RectTransform and adds one if absent, so callers need no null check.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ss {

RectTransform& Graphic::rectTransform() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

}  // namespace ss
