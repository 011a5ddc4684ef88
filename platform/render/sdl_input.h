#pragma once
// SDL events to the UI event system: the mouse and each finger as its own
// pointer, menu navigation (arrows, Tab, Return, Escape, the d-pad, pad A and
// B) and typed text. The game's named axes and buttons come from the input
// layer's SDL source, which the window hands the same events.
union SDL_Event;

namespace ss {

// width, height: drawable pixels; dpiScale: drawable pixels per window point.
void FeedUiEvent(const SDL_Event& e, float width, float height, float dpiScale);

}  // namespace ss
