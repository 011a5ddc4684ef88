#pragma once
// Routes the player's pointers (the mouse and every finger on its own) and
// the menu keys to the UI. Devices (the window, tests, the automation
// script) queue events through the static feeds; the world's event system
// hands them out at the start of the next frame, before any behaviour
// updates:
//   press   -> the topmost pointer-catching graphic under it; the nearest
//              selectable on it or above it is pressed and selected
//   drag    -> the pressed selectable follows the pointer
//   release -> a release over the pressed selectable clicks it
//   move    -> the selection moves to the nearest selectable that way
//   submit  -> the selected selectable acts (a button clicks)
// Screen points are pixels from the bottom-left corner.
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"

namespace ss {

class Graphic;
class World;

class EventSystem : public EngineSystem {
 public:
  static constexpr int kMouse = -1;

  explicit EventSystem(World& world);

  // Feeds.
  static void PointerDown(int pointerId, glm::vec2 screen);
  static void PointerMove(int pointerId, glm::vec2 screen);
  static void PointerUp(int pointerId, glm::vec2 screen);
  static void Navigate(MoveDirection direction);
  static void Submit();
  static void Cancel();
  static void TextInput(std::string_view utf8);
  static void Edit(EditKey key);
  static void ClearQueue();

  // True while an input field has focus (the window then turns on text
  // input and keeps the arrow keys for the caret).
  static bool editingText();

  Selectable* currentSelected() const { return selected_.get(); }
  void SetSelected(Selectable* s);
  // The topmost pointer-catching graphic at a screen point, if any.
  Graphic* RaycastGraphic(glm::vec2 screen) const;

  void BeginFrame() override;

 private:
  struct Pointer {
    Ref<Selectable> pressed;
    glm::vec2 pressPosition{0};
  };
  void Down(int id, glm::vec2 p);
  void Move(int id, glm::vec2 p);
  void Up(int id, glm::vec2 p);
  void DoNavigate(MoveDirection d);
  InputField* focusedField() const;

  World& world_;
  Ref<Selectable> selected_;
  Ref<Selectable> hovered_;
  std::map<int, Pointer> pointers_;
};

}  // namespace ss
