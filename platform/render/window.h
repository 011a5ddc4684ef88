#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GLES
// 3.0 where desktop GL is missing), vsync, resizable, high-DPI aware, F11 for
// fullscreen. Its event pump feeds the input axes and buttons and the UI
// event system, and tells the world when the game loses or regains focus.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace ss {

class SdlInputSource;

class World;

struct WindowConfig {
  std::string title = "ShiftStrike";
  int width = 1280;  // window points
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; false once the player closes the window.
  bool PumpEvents(World& world);
  void Swap();
  void SetFullscreen(bool on);
  bool gles() const { return gles_; }
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

  // One event as the pump handles it (exposed so that tests can feed SDL
  // events without a window).
  void HandleEvent(const SDL_Event& e, World& world);
  // Where the game's controls come from: every event goes there too.
  void SetGameInput(SdlInputSource* source) { gameInput_ = source; }

 private:
  Window() = default;
  void RefreshSize();
  void SetPaused(World& world, bool paused);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool textInput_ = false;  // SDL's text input (an on-screen keyboard on phones)
  int drawableW_ = 0, drawableH_ = 0;
  SdlInputSource* gameInput_ = nullptr;
};

}  // namespace ss
