/*
 * Visits a canvas's objects parent first, handing each resolved rectangle and matrix down to the
 * children. An inactive object ends its whole branch, and objects without a RectTransform are
 * passed through without a visit.
 */
#include "platform/ui/ui_layout.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ss {

namespace {

// An object without a RectTransform is a plain container: its children are
// placed against its parent's rectangle.
void Walk(GameObject& obj, const UiRect& parentRect, const glm::mat3& parentM,
          const std::function<void(GameObject&, RectTransform&)>& visit) {
  if (!obj.activeInHierarchy()) return;
  const UiRect* rect = &parentRect;
  const glm::mat3* m = &parentM;
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    // Must come before the visit and the descent, since both read the resolved values.
    rt->Resolve(parentRect, parentM);
    visit(obj, *rt);
    rect = &rt->resolvedRect();
    m = &rt->resolvedToScreen();
  }
  for (Transform* c : obj.transform().children()) Walk(c->gameObject(), *rect, *m, visit);
}

}  // namespace

void VisitCanvas(const Canvas& canvas, const std::function<void(GameObject&, RectTransform&)>& visit) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  UiRect rect = canvas.rootRect();
  glm::mat3 m = canvas.rootToScreen();
  if (auto* rt = root.GetComponent<RectTransform>()) {
    rt->ResolveAsRoot(rect, m);
    visit(root, *rt);
  }
  // The root's children are placed against the canvas's own rectangle and matrix, whether or not
  // the root has a RectTransform.
  for (Transform* c : root.transform().children()) Walk(c->gameObject(), rect, m, visit);
}

}  // namespace ss
