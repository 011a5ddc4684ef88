/*
 * Translates SDL events into calls on the UI event system. FeedUiEvent brings pointer positions to
 * drawable pixels with a bottom-left origin, sends key presses through KeyDown and gives fingers
 * small pointer ids through FingerPointer. The finger map lives between calls: a finger going down
 * adds an entry, and lifting it removes the entry.
 */
#include "platform/render/sdl_input.h"

#include <SDL.h>

#include <map>

#include <glm/glm.hpp>

#include "platform/ui/event_system.h"

namespace ss {

namespace {

// SDL finger -> pointer id 0.., the lowest free one.
std::map<SDL_FingerID, int>& Fingers() {
  static std::map<SDL_FingerID, int> fingers;
  return fingers;
}

// Returns the finger's pointer id, or -2 when it is unknown and `create` is false.
int FingerPointer(SDL_FingerID id, bool create) {
  auto& f = Fingers();
  auto it = f.find(id);
  if (it != f.end()) return it->second;
  if (!create) return -2;
  int n = 0;
  // Tries 0, 1, 2 and so on against all held ids. The break skips the increment, so n is the free
  // id: with 0 and 2 held, a new finger gets 1.
  for (bool taken = true; taken; ++n) {
    taken = false;
    for (auto& [k, v] : f) taken = taken || v == n;
    if (!taken) break;
  }
  f[id] = n;
  return n;
}

// Arrows and editing keys act on auto-repeat too; Tab, Return and Escape act once per press.
void KeyDown(SDL_Keycode k, bool repeat) {
  bool editing = EventSystem::editingText();
  switch (k) {
    // Left and right move the caret while text is edited and the menu selection otherwise; up,
    // down and Tab are ignored during editing.
    case SDLK_LEFT: editing ? EventSystem::Edit(EditKey::Left) : EventSystem::Navigate(MoveDirection::Left); break;
    case SDLK_RIGHT: editing ? EventSystem::Edit(EditKey::Right) : EventSystem::Navigate(MoveDirection::Right); break;
    case SDLK_UP: if (!editing) EventSystem::Navigate(MoveDirection::Up); break;
    case SDLK_DOWN: if (!editing) EventSystem::Navigate(MoveDirection::Down); break;
    case SDLK_TAB: if (!repeat && !editing) EventSystem::Navigate(MoveDirection::Down); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: if (!repeat) EventSystem::Submit(); break;
    case SDLK_ESCAPE: if (!repeat) EventSystem::Cancel(); break;
    case SDLK_BACKSPACE: EventSystem::Edit(EditKey::Backspace); break;
    case SDLK_DELETE: EventSystem::Edit(EditKey::Delete); break;
    case SDLK_HOME: EventSystem::Edit(EditKey::Home); break;
    case SDLK_END: EventSystem::Edit(EditKey::End); break;
    default: break;
  }
}

}  // namespace

// For the mouse, at dpi 2 and height 1440 the window point (300, 100) becomes (600, 1240).
void FeedUiEvent(const SDL_Event& e, float width, float height, float dpi) {
  // Window points (top-left origin) to drawable pixels from the bottom-left.
  auto mouse = [&](int x, int y) { return glm::vec2(static_cast<float>(x) * dpi, height - static_cast<float>(y) * dpi); };
  switch (e.type) {
    case SDL_KEYDOWN:
      KeyDown(e.key.keysym.sym, e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      EventSystem::TextInput(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
      EventSystem::PointerMove(EventSystem::kMouse, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report a touch as a mouse click; passing that on would press twice, once as
      // mouse and once as finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      glm::vec2 p = mouse(e.button.x, e.button.y);
      e.type == SDL_MOUSEBUTTONDOWN ? EventSystem::PointerDown(EventSystem::kMouse, p)
                                    : EventSystem::PointerUp(EventSystem::kMouse, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window from the top left, so they scale by
      // the drawable size without dpi: y 0.25 at height 720 becomes 540.
      glm::vec2 p(e.tfinger.x * width, (1 - e.tfinger.y) * height);
      // Only a finger going down may claim an id; motion or release of an unknown finger is
      // dropped below.
      int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, p);
      if (e.type == SDL_FINGERMOTION) EventSystem::PointerMove(id, p);
      if (e.type == SDL_FINGERUP) {
        EventSystem::PointerUp(id, p);
        // Frees the id for the next finger once the release has been delivered.
        Fingers().erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: EventSystem::Submit(); break;
        case SDL_CONTROLLER_BUTTON_B: EventSystem::Cancel(); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: EventSystem::Navigate(MoveDirection::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: EventSystem::Navigate(MoveDirection::Right); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: EventSystem::Navigate(MoveDirection::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: EventSystem::Navigate(MoveDirection::Down); break;
        default: break;
      }
      break;
    default:
      break;
  }
}

}  // namespace ss
