#pragma once
// Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y") and buttons
// ("Fire1", "Fire3", "FireMissile"), plus a few keys. Devices and the
// automation script feed the held state; the frame start turns it into
// pressed-this-frame and released-this-frame.
#include <string>
#include <string_view>

#include "platform/engine/system.h"

namespace ss {

enum class Key { F, Escape, Space, Return, F11, Count };

class Input {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Feeds, from devices or the automation script.
  static void SetAxis(std::string_view name, float value);
  static void SetButton(std::string_view name, bool held);
  static void SetKey(Key key, bool held);

  // Called once at the start of every frame; also clears everything when
  // `reset` is set (a new world, a test).
  static void BeginFrame();
  static void Reset();
};

// Plugs the frame start of Input into a world.
class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace ss
