#pragma once
// Feeds Input from SDL: keyboard, mouse, game controllers and touch. The
// app's window loop hands it every SDL event; the input system polls it at
// the start of each frame. Only the app includes this header.
//
// Default bindings (also listed in README.md):
//   Horizontal   A/D, Left/Right, left stick, touch joystick (left half)
//   Vertical     S/W, Down/Up, left stick, touch joystick
//   Mouse X/Y    mouse motion, right stick, touch look pad (right half)
//   Fire1        left mouse button, Ctrl, pad A, right trigger
//   Fire3        Shift, E, pad X, left trigger
//   FireMissile  Space, Q, pad B, right shoulder
//   keys         F (pad Y), Escape (pad Start), Space, Return, F11
// A device only writes a value when its own reading changes, so the
// automation script's SetAxis/SetButton stay in force while nobody touches
// the controls.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace ss {

class SdlInputSource : public InputSource {
 public:
  // A screen area, in 0..1 of the window from the top left, that holds a
  // button while a finger is on it.
  struct TouchButton {
    std::string button;
    glm::vec2 min, max;
  };

  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void HandleEvent(const SDL_Event& e);
  void Poll() override;
  // Opens the game controllers attached now (needs SDL's game controller
  // subsystem); ones plugged in later open when they arrive.
  void OpenControllers();

  // Touch layout and feel.
  std::vector<TouchButton> touchButtons;
  float joystickRadius = 0.1f;  // a drag this far (screen fraction) is full deflection
  float lookPerScreen = 100;    // Mouse X/Y for a drag across the whole screen
  float lookPerPixel = 0.1f;    // Mouse X/Y per pixel of mouse motion
  float lookPerStick = 5;       // Mouse X/Y per frame at full right-stick deflection
  float stickDeadZone = 0.2f;
  // When set and true for a finger's landing point (0..1), the finger belongs
  // to an on-screen widget: it moves the pointer only.
  std::function<bool(glm::vec2)> touchTakenByUi;

 private:
  struct Pad {
    _SDL_GameController* handle = nullptr;
    float axes[6] = {};
    bool buttons[21] = {};
  };
  enum class Role { Ui, Button, Joystick, Look };
  struct Finger {
    Role role = Role::Ui;
    std::string button;
    glm::vec2 origin{0.0f}, position{0.0f};
  };

  void OnControllerAdded(int deviceIndex);
  void OnTouch(const SDL_Event& e);
  void ReleaseAll();
  // Writes buttons and keys whose combined reading changed; run after every
  // event so that a press and release within one frame is not lost.
  void RefreshButtons();
  bool PadButton(int button) const;
  float PadAxis(int axis) const;  // the strongest reading over all pads
  bool TouchHolds(const std::string& button) const;
  void WriteAxis(const char* name, float value);

  bool keys_[512] = {};
  bool mouse_[3] = {};
  glm::vec2 mouseMotion_{0.0f};
  glm::vec2 lookMotion_{0.0f};
  std::map<int, Pad> pads_;                 // by joystick instance id
  std::map<long long, Finger> fingers_;     // by finger id
  std::map<std::string, float> axesOut_;    // last values written
  std::map<std::string, bool> buttonsOut_;
  bool keysOut_[static_cast<int>(Key::Count)] = {};
};

}  // namespace ss
