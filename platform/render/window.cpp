/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into calls on the rest of
 * the engine. PumpEvents drains the queue through HandleEvent, which deals with quit, size and
 * focus itself and passes other events on to the game input and the UI. RefreshSize copies the
 * window's size into Screen, which other code reads. SDL's video, controller and event subsystems
 * are held from Open until the destructor, and a failed Open gives them back.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_input.h"
#include "platform/ui/event_system.h"

namespace ss {

namespace {

// SDL keeps these attributes globally and reads them when a context is created, so each attempt
// sets all three again and the second replaces the first.
SDL_GLContext TryContext(SDL_Window* w, int profile, int major, int minor) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  return SDL_GL_CreateContext(w);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  // A touch must not also arrive as a mouse click (or a button would fire
  // twice); touches are handled as touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Framebuffer attributes must be set before SDL_CreateWindow, which picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, flags);
  if (!w) {
    error = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return nullptr;
  }
  bool gles = false;
  SDL_GLContext ctx = TryContext(w, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
  if (!ctx) {
    ctx = TryContext(w, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    // True only when the fallback succeeded; the renderer is told this so that it knows which kind
    // of context it gets.
    gles = ctx != nullptr;
  }
  if (!ctx) {
    error = std::string("OpenGL 3.3 / GLES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The swap interval and the glGetString calls below apply to the current context, so this comes
  // first.
  SDL_GL_MakeCurrent(w, ctx);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  SDL_StopTextInput();  // on only while an input field has focus
  std::unique_ptr<Window> win(new Window);
  win->window_ = w;
  win->context_ = ctx;
  win->gles_ = gles;
  Screen::SetFullScreen(config.fullscreen);
  win->RefreshSize();
  Trace::Event("window", {{"width", win->drawableW_},
                          {"height", win->drawableH_},
                          {"gl", reinterpret_cast<const char*>(glGetString(GL_VERSION))},
                          {"renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER))}});
  return win;
}

Window::~Window() {
  // Reverse order of creation: the context goes before its window, and the subsystems last.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  drawableW_ = pw;
  drawableH_ = ph;
  Screen::SetSize(pw, ph);
  // Pixels per window point: a 2560 pixel drawable in a 1280 point window gives 2. A zero width
  // falls back to 1 instead of dividing by zero.
  Screen::SetDpiScale(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

void Window::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Screen::SetFullScreen(on);
  RefreshSize();
}

void Window::SetPaused(World& world, bool paused) {
  // Minimising can send both a minimised and a focus-lost event; the world hears only about real
  // changes.
  if (paused == paused_) return;
  paused_ = paused;
  world.SendApplicationPause(paused);
}

void Window::HandleEvent(const SDL_Event& e, World& world) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RefreshSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(world, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(world, false);
          break;
        default:
          break;
      }
      // Window events stop here; neither the game input nor the UI sees them.
      return;
    case SDL_KEYDOWN:
      // Ignoring key repeat keeps a held F11 from flipping back and forth. The key press still
      // goes on to the game and the UI below.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!Screen::fullScreen());
      break;
    default:
      break;
  }
  if (gameInput_) gameInput_->HandleEvent(e);
  FeedUiEvent(e, static_cast<float>(drawableW_), static_cast<float>(drawableH_), Screen::dpiScale());
}

bool Window::PumpEvents(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, world);
  // Checked once the queue is empty, so focus that moves between fields within one pump causes no
  // stop and restart. Open stopped text input, which matches textInput_ starting as false.
  if (bool editing = EventSystem::editingText(); editing != textInput_) {
    editing ? SDL_StartTextInput() : SDL_StopTextInput();
    textInput_ = editing;
  }
  return !quit_;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace ss
