#include "platform/render/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace ss {

namespace {

struct State {
  bool left = false, right = false, up = false, down = false;  // keyboard
  float padX = 0, padY = 0, padLookX = 0, padLookY = 0;
  float mouseDX = 0, mouseDY = 0;
  std::map<SDL_FingerID, int> fingers;  // SDL finger -> pointer id 0..
  float written[4] = {0, 0, 0, 0};      // axes as last set here
};

State& S() {
  static State s;
  return s;
}

float Stick(Sint16 v) {
  float f = static_cast<float>(v) / 32767.0f;
  return std::abs(f) < 0.2f ? 0.0f : std::clamp(f, -1.0f, 1.0f);  // dead zone
}

int FingerPointer(SDL_FingerID id, bool create) {
  auto& f = S().fingers;
  auto it = f.find(id);
  if (it != f.end()) return it->second;
  if (!create) return -2;
  int n = 0;
  for (bool taken = true; taken; ++n) {
    taken = false;
    for (auto& [k, v] : f) taken = taken || v == n;
    if (!taken) break;
  }
  f[id] = n;
  return n;
}

void KeyEvent(SDL_Keycode k, bool down, bool repeat) {
  State& s = S();
  switch (k) {
    case SDLK_a: s.left = down; break;
    case SDLK_d: s.right = down; break;
    case SDLK_w: s.up = down; break;
    case SDLK_s: s.down = down; break;
    case SDLK_LEFT: s.left = down; break;
    case SDLK_RIGHT: s.right = down; break;
    case SDLK_UP: s.up = down; break;
    case SDLK_DOWN: s.down = down; break;
    case SDLK_f: Input::SetKey(Key::F, down); break;
    case SDLK_ESCAPE: Input::SetKey(Key::Escape, down); break;
    case SDLK_SPACE: Input::SetKey(Key::Space, down); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: Input::SetKey(Key::Return, down); break;
    case SDLK_F11: Input::SetKey(Key::F11, down); break;
    case SDLK_LCTRL: Input::SetButton("Fire1", down); break;
    case SDLK_LSHIFT: Input::SetButton("Fire3", down); break;
    case SDLK_e: Input::SetButton("FireMissile", down); break;
    default: break;
  }
  if (!down) return;
  // Menus and text fields.
  bool editing = EventSystem::editingText();
  switch (k) {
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

void BeginSdlInputFrame() {
  S().mouseDX = 0;
  S().mouseDY = 0;
}

void FeedSdlEvent(const SDL_Event& e, float width, float height, float dpi) {
  State& s = S();
  // Window points (top-left origin) to drawable pixels from the bottom-left.
  auto mouse = [&](int x, int y) { return glm::vec2(static_cast<float>(x) * dpi, height - static_cast<float>(y) * dpi); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      KeyEvent(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      EventSystem::TextInput(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
      s.mouseDX += static_cast<float>(e.motion.xrel);
      s.mouseDY -= static_cast<float>(e.motion.yrel);
      EventSystem::PointerMove(EventSystem::kMouse, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        Input::SetButton("Fire1", down);
        glm::vec2 p = mouse(e.button.x, e.button.y);
        down ? EventSystem::PointerDown(EventSystem::kMouse, p) : EventSystem::PointerUp(EventSystem::kMouse, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        Input::SetButton("FireMissile", down);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      glm::vec2 p(e.tfinger.x * width, (1 - e.tfinger.y) * height);
      int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, p);
      if (e.type == SDL_FINGERMOTION) EventSystem::PointerMove(id, p);
      if (e.type == SDL_FINGERUP) {
        EventSystem::PointerUp(id, p);
        s.fingers.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: s.padX = Stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: s.padY = -Stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: s.padLookX = Stick(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: s.padLookY = -Stick(e.caxis.value); break;
        default: break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          Input::SetButton("Fire1", down);
          if (down) EventSystem::Submit();
          break;
        case SDL_CONTROLLER_BUTTON_B:
          Input::SetButton("FireMissile", down);
          if (down) EventSystem::Cancel();
          break;
        case SDL_CONTROLLER_BUTTON_X: Input::SetButton("Fire3", down); break;
        case SDL_CONTROLLER_BUTTON_START: Input::SetKey(Key::Escape, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) EventSystem::Navigate(MoveDirection::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) EventSystem::Navigate(MoveDirection::Right); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) EventSystem::Navigate(MoveDirection::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) EventSystem::Navigate(MoveDirection::Down); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

void EndSdlInputFrame() {
  State& s = S();
  float kx = static_cast<float>(s.right) - static_cast<float>(s.left);
  float ky = static_cast<float>(s.up) - static_cast<float>(s.down);
  // Mouse axes in "mouse units" (a tenth of a pixel), the stick at the
  // rate of a brisk mouse.
  const float values[4] = {std::clamp(kx + s.padX, -1.0f, 1.0f), std::clamp(ky + s.padY, -1.0f, 1.0f),
                           s.mouseDX * 0.1f + s.padLookX * 1.5f, s.mouseDY * 0.1f + s.padLookY * 1.5f};
  const char* names[4] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
  // Only changes are written, so an idle keyboard leaves the on-screen
  // touch controls in charge of the same axes.
  for (int i = 0; i < 4; ++i)
    if (values[i] != s.written[i]) {
      Input::SetAxis(names[i], values[i]);
      s.written[i] = values[i];
    }
}

}  // namespace ss
