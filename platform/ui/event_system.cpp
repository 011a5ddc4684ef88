/*
 * Queues input from static feeds and turns it into calls on selectables once per frame. BeginFrame
 * takes the whole queue and replays it in order: presses and moves are ray-cast to a graphic and
 * resolved to a selectable by Receiver, while keys go to the selected object or the focused input
 * field. The queue and the editing flag are shared by all event systems; selection, hover and held
 * pointers belong to each one.
 */
#include "platform/ui/event_system.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace ss {

namespace {

struct Queued {
  enum class Kind { Down, Move, Up, Navigate, Submit, Cancel, Text, Edit } kind;
  int pointer = 0;
  glm::vec2 position{0};
  MoveDirection direction = MoveDirection::Up;
  EditKey key = EditKey::Return;
  std::string text;
};

std::vector<Queued>& Queue() {
  static std::vector<Queued> q;
  return q;
}

// Refreshed at the end of BeginFrame, so it reflects focus as of the last processed batch, not
// events still queued.
bool gEditing = false;

glm::vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {0, 0};
}

glm::vec2 Center(const Selectable& s) {
  const RectTransform* rt = s.rectTransform();
  if (!rt) return glm::vec2(s.transform().position());
  auto c = rt->ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

void EventSystem::PointerDown(int id, glm::vec2 p) { Queue().push_back({Queued::Kind::Down, id, p}); }
void EventSystem::PointerMove(int id, glm::vec2 p) { Queue().push_back({Queued::Kind::Move, id, p}); }
void EventSystem::PointerUp(int id, glm::vec2 p) { Queue().push_back({Queued::Kind::Up, id, p}); }
void EventSystem::Navigate(MoveDirection d) {
  Queued q{Queued::Kind::Navigate};
  q.direction = d;
  Queue().push_back(q);
}
void EventSystem::Submit() { Queue().push_back({Queued::Kind::Submit}); }
void EventSystem::Cancel() { Queue().push_back({Queued::Kind::Cancel}); }
void EventSystem::TextInput(std::string_view utf8) {
  Queued q{Queued::Kind::Text};
  q.text = std::string(utf8);
  Queue().push_back(q);
}
void EventSystem::Edit(EditKey key) {
  Queued q{Queued::Kind::Edit};
  q.key = key;
  Queue().push_back(q);
}
void EventSystem::ClearQueue() { Queue().clear(); }
bool EventSystem::editingText() { return gEditing; }

// Each match overwrites the last, so visiting in drawing order leaves the topmost. World-space
// canvases are skipped and never catch pointers here.
Graphic* EventSystem::RaycastGraphic(glm::vec2 screen) const {
  Graphic* hit = nullptr;
  for (Canvas* c : Canvas::RootCanvases(world_)) {
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    VisitCanvas(*c, [&](GameObject& obj, RectTransform& rt) {
      for (Graphic* g : obj.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && rt.ResolvedContains(screen)) hit = g;  // later draws on top
    });
  }
  return hit;
}

InputField* EventSystem::focusedField() const {
  auto* f = dynamic_cast<InputField*>(selected_.get());
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
  Selectable* old = selected_.get();
  if (old == s) return;
  // Stored before the callbacks, so OnDeselect and OnSelect already see the new selection through
  // currentSelected.
  selected_ = s;
  if (old) {
    old->selected = false;
    old->OnDeselect();
  }
  if (s) {
    s->selected = true;
    s->OnSelect();
  }
}

namespace {

// What a press at a graphic reaches: the nearest selectable on it or above
// it; a non-interactable one swallows the press.
Selectable* Receiver(Graphic* g) {
  if (!g) return nullptr;
  Selectable* s = g->gameObject().GetComponentInParent<Selectable>();
  return s && s->IsInteractable() ? s : nullptr;
}

}  // namespace

void EventSystem::Down(int id, glm::vec2 p) {
  Selectable* s = Receiver(RaycastGraphic(p));
  // Recorded even when nothing was hit. Passing null on to SetSelected makes a press on empty
  // space clear the selection.
  pointers_[id] = {s, p};
  SetSelected(s);
  if (!s) return;
  s->pressed = true;
  s->OnPointerDown({id, p, p});
}

void EventSystem::Move(int id, glm::vec2 p) {
  // Only the mouse updates hover; a finger goes straight to the drag check, which needs an earlier
  // press.
  if (id == kMouse) {
    Selectable* over = Receiver(RaycastGraphic(p));
    if (hovered_.get() != over) {
      if (Selectable* old = hovered_.get()) old->hovered = false;
      if (over) over->hovered = true;
      hovered_ = over;
    }
  }
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  if (Selectable* s = it->second.pressed.get()) s->OnDrag({id, p, it->second.pressPosition});
}

void EventSystem::Up(int id, glm::vec2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any callback runs, so the pointer counts as released whatever the
  // handlers do. The reference in the copy is tested again after OnPointerUp, before s is used.
  Pointer ptr = it->second;
  pointers_.erase(it);
  Selectable* s = ptr.pressed.get();
  if (!s) return;
  s->pressed = false;
  PointerEvent e{id, p, ptr.pressPosition};
  s->OnPointerUp(e);
  // Released over what it pressed: a click. (A handler of the press may have
  // disabled it meanwhile; then no click.)
  if (ptr.pressed && s->IsInteractable() && Receiver(RaycastGraphic(p)) == s) s->OnPointerClick(e);
}

void EventSystem::DoNavigate(MoveDirection d) {
  Selectable* cur = selected_.get();
  // The selected item gets the direction first; returning true keeps the selection where it is.
  if (cur && cur->IsInteractable() && cur->OnMove(d)) return;
  std::vector<Selectable*> options;
  for (size_t i = 0; i < Selectable::Live().size(); ++i) {
    Selectable* s = Selectable::Live()[i];
    if (s != cur && s->IsInteractable() && &s->gameObject().world() == &world_ &&
        s->gameObject().GetComponentInParent<Canvas>()) options.push_back(s);
  }
  if (options.empty()) return;
  Selectable* best = nullptr;
  if (!cur || !cur->IsInteractable()) {
    // Nothing selected yet: start at the top-left one.
    float bestScore = -1e30f;
    for (Selectable* s : options) {
      // Height dominates and x only separates near-equal rows: (100, 900) scores 899 and beats
      // (500, 900) at 895.
      glm::vec2 c = Center(*s);
      float score = c.y - c.x * 0.01f;
      if (score > bestScore) bestScore = score, best = s;
    }
  } else {
    glm::vec2 from = Center(*cur), dir = DirectionVector(d);
    float bestScore = 0;
    for (Selectable* s : options) {
      glm::vec2 delta = Center(*s) - from;
      float along = glm::dot(delta, dir);
      // Drops options behind or exactly sideways, and also a zero delta, which would divide by
      // zero below. Straight ahead, 100 pixels scores 0.01 and 200 scores 0.005; 100 ahead and 100
      // aside also scores 100 / 20000 = 0.005.
      if (along <= 0) continue;
      // Near and straight ahead beats far or off to the side.
      float score = along / glm::dot(delta, delta);
      if (score > bestScore) bestScore = score, best = s;
    }
  }
  if (best) SetSelected(best);
}

void EventSystem::BeginFrame() {
  // Swapping empties the shared queue first, so an event fed by a handler waits for the next
  // BeginFrame and cannot disturb this loop.
  std::vector<Queued> events;
  events.swap(Queue());
  for (const Queued& q : events) {
    switch (q.kind) {
      case Queued::Kind::Down: Down(q.pointer, q.position); break;
      case Queued::Kind::Move: Move(q.pointer, q.position); break;
      case Queued::Kind::Up: Up(q.pointer, q.position); break;
      case Queued::Kind::Navigate:
        // Focus is looked up per event, so a press earlier in the batch can already redirect the
        // keys that follow it.
        if (!focusedField()) DoNavigate(q.direction);
        break;
      case Queued::Kind::Submit:
        if (InputField* f = focusedField())
          f->OnSubmit();
        else if (Selectable* s = selected_.get(); s && s->IsInteractable())
          s->OnSubmit();
        break;
      case Queued::Kind::Cancel:
        if (InputField* f = focusedField()) f->DeactivateInputField();
        break;
      case Queued::Kind::Text:
        if (InputField* f = focusedField()) f->Type(q.text);
        break;
      case Queued::Kind::Edit:
        if (InputField* f = focusedField()) f->Press(q.key);
        break;
    }
  }
  gEditing = focusedField() != nullptr;
}

}  // namespace ss
