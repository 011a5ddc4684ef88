#pragma once
// Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y") and buttons
// ("Fire1", "Fire3", "FireMissile"), plus a few keys and the pointer. Devices
// and the automation script feed the held state; the frame start turns it into
// pressed-this-frame and released-this-frame. A press that is released again
// before the frame starts still reads as held (and pressed) for one frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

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
  // The pointer (the mouse, or a finger): window pixels from the top left;
  // buttons 0 left, 1 right, 2 middle (a finger is button 0).
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Feeds, from devices or the automation script.
  static void SetAxis(std::string_view name, float value);
  static void SetButton(std::string_view name, bool held);
  static void SetKey(Key key, bool held);
  static void SetMousePosition(const glm::vec2& pixels);
  static void SetMouseButton(int button, bool held);

  // Called once at the start of every frame.
  static void BeginFrame();
  // Clears everything (a new world, a test).
  static void Reset();
};

// A device that feeds Input; polled at the start of every frame, just before
// the held states become this frame's presses and releases.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll() = 0;
};

// Plugs the frame start of Input, and the devices that feed it, into a world.
class InputSystem : public EngineSystem {
 public:
  template <class T>
  T* AddSource(std::unique_ptr<T> source) {
    T* raw = source.get();
    sources_.push_back(std::move(source));
    return raw;
  }
  void BeginFrame() override {
    for (auto& s : sources_) s->Poll();
    Input::BeginFrame();
  }

 private:
  std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace ss
