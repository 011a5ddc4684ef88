/*
 * Turns SDL events into axes, buttons and keys on Input. HandleEvent records raw readings per
 * device (keys_, mouse_, pads_, fingers_), then RefreshButtons merges them through the binding
 * tables and passes on what changed. Axes wait for Poll, which combines keys, sticks and touches
 * and uses up the mouse and look motion summed since the previous Poll. The last values written
 * are kept here, so a steady reading causes no further write. Events handled after Poll reach the
 * axes a frame later.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

// HandleEvent indexes the arrays in the header with SDL's own enum values, while the header, which
// does not include SDL, gives their sizes as plain numbers.
static_assert(SDL_CONTROLLER_AXIS_MAX <= 6 && SDL_CONTROLLER_BUTTON_MAX <= 21, "pad arrays too small");
static_assert(SDL_NUM_SCANCODES <= 512, "key array too small");

// What feeds each button besides touch areas.
struct ButtonBinding {
  const char* button;
  std::vector<SDL_Scancode> keys;
  bool leftMouse;
  std::vector<SDL_GameControllerButton> pad;
  SDL_GameControllerAxis trigger;  // SDL_CONTROLLER_AXIS_INVALID for none
};

const std::vector<ButtonBinding>& ButtonBindings() {
  static const std::vector<ButtonBinding> b = {
      {"Fire1", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}, true, {SDL_CONTROLLER_BUTTON_A},
       SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
      {"Fire3", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_E}, false, {SDL_CONTROLLER_BUTTON_X},
       SDL_CONTROLLER_AXIS_TRIGGERLEFT},
      {"FireMissile", {SDL_SCANCODE_SPACE, SDL_SCANCODE_Q}, false,
       {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, SDL_CONTROLLER_AXIS_INVALID},
  };
  return b;
}

struct KeyBinding {
  Key key;
  std::vector<SDL_Scancode> keys;
  SDL_GameControllerButton pad;
};

const std::vector<KeyBinding>& KeyBindings() {
  static const std::vector<KeyBinding> k = {
      {Key::F, {SDL_SCANCODE_F}, SDL_CONTROLLER_BUTTON_Y},
      {Key::Escape, {SDL_SCANCODE_ESCAPE}, SDL_CONTROLLER_BUTTON_START},
      {Key::Space, {SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_INVALID},
      {Key::Return, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}, SDL_CONTROLLER_BUTTON_INVALID},
      {Key::F11, {SDL_SCANCODE_F11}, SDL_CONTROLLER_BUTTON_INVALID},
  };
  return k;
}

// Compared with PadAxis, so after the dead zone is taken off: with stickDeadZone 0.2, a trigger at
// 0.6 reads (0.6 - 0.2) / 0.8 = 0.5 and has to go past that to count as held.
constexpr float kTriggerHeld = 0.5f;

// Of several readings of one axis, the one pushed furthest wins.
float Strongest(std::initializer_list<float> values) {
  float out = 0;
  for (float v : values)
    if (std::fabs(v) > std::fabs(out)) out = v;
  return out;
}

}  // namespace

// Neighbouring areas share their edges, and OnTouch takes the first match in this order: a finger
// landing at (0.85, 0.8) lies on both Fire1 and Fire3 and gets Fire1.
SdlInputSource::SdlInputSource() {
  // Bottom-right thumb area: fire, missile above it, the car gun left of it.
  touchButtons = {
      {"Fire1", {0.85f, 0.72f}, {1.0f, 1.0f}},
      {"FireMissile", {0.85f, 0.5f}, {1.0f, 0.72f}},
      {"Fire3", {0.7f, 0.72f}, {0.85f, 1.0f}},
  };
}

SdlInputSource::~SdlInputSource() {
  for (auto& [id, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
}

void SdlInputSource::OpenControllers() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OnControllerAdded(i);
}

// The device index serves for opening; the later axis, button and removal events carry the
// joystick instance id, so pads_ is keyed by that.
void SdlInputSource::OnControllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  Pad& pad = pads_[id];
  if (pad.handle && pad.handle != gc) SDL_GameControllerClose(pad.handle);
  pad.handle = gc;
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.keysym.scancode < SDL_NUM_SCANCODES) keys_[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
      break;
    case SDL_MOUSEMOTION:
      Input::SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      // Touches also arrive as mouse events; they look and fire through
      // their own finger events instead.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        mouseMotion_ += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      Input::SetMousePosition({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      Input::SetMouseButton(b, down);
      // A click that SDL makes from a touch still moves the pointer and sets the pointer button,
      // but is kept out of mouse_: RefreshButtons reads mouse_[0] for Fire1, and a tap anywhere
      // would fire.
      if (b >= 0 && e.button.which != SDL_TOUCH_MOUSEID) mouse_[b] = down;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OnControllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        if (it->second.handle) SDL_GameControllerClose(it->second.handle);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's axis range is lopsided, -32768 to 32767, so full left would come out slightly beyond
      // -1 without the max.
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        pads_[e.caxis.which].axes[e.caxis.axis] = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        pads_[e.cbutton.which].buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnTouch(e);
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never come back up.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      return;
  }
  RefreshButtons();
}

void SdlInputSource::OnTouch(const SDL_Event& e) {
  glm::vec2 at{e.tfinger.x, e.tfinger.y};
  long long id = e.tfinger.fingerId;
  if (e.type == SDL_FINGERUP) {
    fingers_.erase(id);
    return;
  }
  if (e.type == SDL_FINGERMOTION) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    if (it->second.role == Role::Look) lookMotion_ += glm::vec2(e.tfinger.dx, e.tfinger.dy);
    it->second.position = at;
    return;
  }
  Finger f;
  f.origin = f.position = at;
  bool joystickTaken = std::any_of(fingers_.begin(), fingers_.end(),
                                   [](const auto& kv) { return kv.second.role == Role::Joystick; });
  // The role is settled at landing and lasts until the finger lifts, so a finger that slides off a
  // button keeps holding it. Widgets come first, then buttons, then the joystick for the left
  // half. One finger at a time can be the joystick; a second one on the left becomes a look
  // finger.
  if (touchTakenByUi && touchTakenByUi(at)) {
    f.role = Role::Ui;
  } else if (auto b = std::find_if(touchButtons.begin(), touchButtons.end(),
                                   [&](const TouchButton& t) {
                                     return at.x >= t.min.x && at.x <= t.max.x && at.y >= t.min.y && at.y <= t.max.y;
                                   });
             b != touchButtons.end()) {
    f.role = Role::Button;
    f.button = b->button;
  } else if (at.x < 0.5f && !joystickTaken) {
    f.role = Role::Joystick;
  } else {
    f.role = Role::Look;
  }
  fingers_[id] = f;
}

void SdlInputSource::ReleaseAll() {
  std::fill(std::begin(keys_), std::end(keys_), false);
  std::fill(std::begin(mouse_), std::end(mouse_), false);
  for (auto& [id, pad] : pads_) std::fill(std::begin(pad.buttons), std::end(pad.buttons), false);
  fingers_.clear();
}

// Negative is SDL_CONTROLLER_BUTTON_INVALID, which KeyBindings uses for keys without a pad button;
// it must not reach the array.
bool SdlInputSource::PadButton(int button) const {
  if (button < 0) return false;
  for (auto& [id, pad] : pads_)
    if (pad.buttons[button]) return true;
  return false;
}

float SdlInputSource::PadAxis(int axis) const {
  float out = 0;
  for (auto& [id, pad] : pads_) {
    float v = pad.axes[axis];
    if (std::fabs(v) > std::fabs(out)) out = v;
  }
  // With a dead zone of 0.2, -0.1 gives 0, -0.6 gives -(0.6 - 0.2) / 0.8 = -0.5, and 1 stays 1.
  // stickDeadZone has to stay below 1, where the divisor becomes 0.
  if (std::fabs(out) < stickDeadZone) return 0;
  // Rescaled so that the stick rises from 0 at the edge of the dead zone.
  return std::copysign((std::fabs(out) - stickDeadZone) / (1 - stickDeadZone), out);
}

bool SdlInputSource::TouchHolds(const std::string& button) const {
  for (auto& [id, f] : fingers_)
    if (f.role == Role::Button && f.button == button) return true;
  return false;
}

void SdlInputSource::RefreshButtons() {
  for (const ButtonBinding& b : ButtonBindings()) {
    bool held = TouchHolds(b.button);
    for (SDL_Scancode k : b.keys) held |= keys_[k];
    if (b.leftMouse) held |= mouse_[0];
    for (SDL_GameControllerButton p : b.pad) held |= PadButton(p);
    if (b.trigger != SDL_CONTROLLER_AXIS_INVALID) held |= PadAxis(b.trigger) > kTriggerHeld;
    // A button starts out as not held, so until a source first holds it nothing is written and a
    // state set by the automation script survives.
    auto [it, added] = buttonsOut_.try_emplace(b.button, false);
    if (held != it->second) {
      it->second = held;
      Input::SetButton(b.button, held);
    }
  }
  for (const KeyBinding& k : KeyBindings()) {
    bool held = PadButton(k.pad);
    for (SDL_Scancode c : k.keys) held |= keys_[c];
    bool& out = keysOut_[static_cast<int>(k.key)];
    if (held != out) {
      out = held;
      Input::SetKey(k.key, held);
    }
  }
}

// The comparison is with the value this source last wrote, not with what Input holds now. Exact
// equality will do, since an unmoved control gives the same number again.
void SdlInputSource::WriteAxis(const char* name, float value) {
  auto [it, added] = axesOut_.try_emplace(name, 0.0f);
  if (value == it->second) return;
  it->second = value;
  Input::SetAxis(name, value);
}

void SdlInputSource::Poll() {
  auto held = [this](SDL_Scancode a, SDL_Scancode b) { return keys_[a] || keys_[b] ? 1.0f : 0.0f; };
  glm::vec2 stick{0.0f};
  // The centre is where the finger landed. The components are clamped separately: with radius 0.1,
  // a drag of 0.05 right and 0.2 down gives (0.5, 1).
  for (auto& [id, f] : fingers_)
    if (f.role == Role::Joystick) stick = glm::clamp((f.position - f.origin) / joystickRadius, -1.0f, 1.0f);

  WriteAxis("Horizontal", Strongest({held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
                                     PadAxis(SDL_CONTROLLER_AXIS_LEFTX), stick.x}));
  // Screen and stick y grow downwards; "Vertical" is positive forward.
  WriteAxis("Vertical", Strongest({held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN),
                                   -PadAxis(SDL_CONTROLLER_AXIS_LEFTY), -stick.y}));
  // Look sources add up instead of competing. Mouse and touch give the distance moved since the
  // last Poll, the stick a rate per frame: at the default factors, 30 pixels give 3, a drag over a
  // tenth of the screen 10, a fully pushed stick 5.
  WriteAxis("Mouse X", mouseMotion_.x * lookPerPixel + lookMotion_.x * lookPerScreen +
                           PadAxis(SDL_CONTROLLER_AXIS_RIGHTX) * lookPerStick);
  WriteAxis("Mouse Y", -mouseMotion_.y * lookPerPixel - lookMotion_.y * lookPerScreen -
                           PadAxis(SDL_CONTROLLER_AXIS_RIGHTY) * lookPerStick);
  mouseMotion_ = lookMotion_ = glm::vec2(0.0f);
  RefreshButtons();
}

}  // namespace ss
