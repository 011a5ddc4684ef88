#pragma once
// SDL events to the game's input: the named axes and buttons (keyboard,
// mouse, gamepad), the keys, and the UI event system (the mouse and each
// finger as its own pointer, menu navigation, typed text).
//   Horizontal / Vertical  A D W S or the arrows; the left stick
//   Mouse X / Mouse Y      mouse motion; the right stick
//   Fire1                  left mouse button, left Ctrl; gamepad A
//   Fire3                  left Shift; gamepad X
//   FireMissile            right mouse button, E; gamepad B
// Menus: arrows / d-pad move, Return / gamepad A submits, Escape cancels.
union SDL_Event;

namespace ss {

void BeginSdlInputFrame();
// width, height: drawable pixels; dpiScale: drawable pixels per window point.
void FeedSdlEvent(const SDL_Event& e, float width, float height, float dpiScale);
void EndSdlInputFrame();

}  // namespace ss
