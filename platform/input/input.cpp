/*
 * Keeps one process-wide input state that the setters write and the getters read. Button, key and
 * mouse setters only record into an Edge, so their getters give the same answer until BeginFrame
 * advances every Edge. Axes and the pointer skip that step: a new value is readable at once.
 */
#include "platform/input/input.h"

#include <array>
#include <map>

namespace ss {

namespace {

struct Edge {
  bool held = false;       // as fed
  bool pressed = false;    // fed a press since the last frame start
  bool current = false;    // as seen this frame
  bool down = false;
  bool up = false;
  // Latches the press, so true then false before the next Advance leaves pressed set. Repeating
  // true while held latches nothing.
  void Feed(bool h) {
    if (h && !held) pressed = true;
    held = h;
  }
  // For such a tap the first Advance gives down and the second gives up. A release and new press
  // between two frames raises neither, since current stays true.
  void Advance() {
    // A tap shorter than a frame still shows as one frame held.
    bool next = held || (pressed && !current);
    down = next && !current;
    up = !next && current;
    // Overwritten only after down and up have compared against the previous frame's value.
    current = next;
    pressed = false;
  }
};

constexpr int kMouseButtons = 3;

struct State {
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, Edge, std::less<>> buttons;
  // Key values index this directly, so Count must stay last in the enum.
  std::array<Edge, static_cast<size_t>(Key::Count)> keys{};
  std::array<Edge, kMouseButtons> mouse{};
  glm::vec2 pointer{0.0f};
};

State& S() {
  static State s;
  return s;
}

// Null for a name never fed; the getters then answer false without adding an entry.
const Edge* FindButton(std::string_view name) {
  auto it = S().buttons.find(name);
  return it == S().buttons.end() ? nullptr : &it->second;
}

const Edge& KeyEdge(Key k) { return S().keys[static_cast<size_t>(k)]; }

const Edge* MouseEdge(int button) {
  return button >= 0 && button < kMouseButtons ? &S().mouse[static_cast<size_t>(button)] : nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}
bool Input::GetButton(std::string_view name) {
  const Edge* e = FindButton(name);
  return e && e->current;
}
bool Input::GetButtonDown(std::string_view name) {
  const Edge* e = FindButton(name);
  return e && e->down;
}
bool Input::GetButtonUp(std::string_view name) {
  const Edge* e = FindButton(name);
  return e && e->up;
}
bool Input::GetKey(Key key) { return KeyEdge(key).current; }
bool Input::GetKeyDown(Key key) { return KeyEdge(key).down; }
bool Input::GetKeyUp(Key key) { return KeyEdge(key).up; }

glm::vec2 Input::mousePosition() { return S().pointer; }
bool Input::GetMouseButton(int button) {
  const Edge* e = MouseEdge(button);
  return e && e->current;
}
bool Input::GetMouseButtonDown(int button) {
  const Edge* e = MouseEdge(button);
  return e && e->down;
}
bool Input::GetMouseButtonUp(int button) {
  const Edge* e = MouseEdge(button);
  return e && e->up;
}

void Input::SetAxis(std::string_view name, float value) {
  auto it = S().axes.find(name);
  if (it == S().axes.end())
    S().axes.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::SetButton(std::string_view name, bool held) {
  auto it = S().buttons.find(name);
  if (it == S().buttons.end()) it = S().buttons.emplace(std::string(name), Edge{}).first;
  it->second.Feed(held);
}

void Input::SetKey(Key key, bool held) { S().keys[static_cast<size_t>(key)].Feed(held); }

void Input::SetMousePosition(const glm::vec2& pixels) { S().pointer = pixels; }

void Input::SetMouseButton(int button, bool held) {
  if (button >= 0 && button < kMouseButtons) S().mouse[static_cast<size_t>(button)].Feed(held);
}

// Run once per frame, after the feeds: a second call would clear down and up before anyone read
// them.
void Input::BeginFrame() {
  for (auto& [name, e] : S().buttons) e.Advance();
  for (auto& e : S().keys) e.Advance();
  for (auto& e : S().mouse) e.Advance();
}

// Held states go too, so the next true fed counts as a new press.
void Input::Reset() { S() = State{}; }

}  // namespace ss
