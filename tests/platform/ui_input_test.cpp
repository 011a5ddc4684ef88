// Pointers, keys and typed text reaching the widgets through the event
// system, as a player's mouse, fingers and keyboard would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/sdl_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace ss {
namespace {

// A 1280 x 720 screen is the 1920 x 1080 reference at two thirds.
class UiInput : public testing::WorldTest {
 protected:
  // The event queue is static, so events left by one test would reach the next; it is emptied here
  // and again in TearDown.
  void SetUp() override {
    EventSystem::ClearQueue();
    events = world.AddSystem(std::make_unique<EventSystem>(world));
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Frames(1);
  }
  void TearDown() override { EventSystem::ClearQueue(); }

  // A widget at a reference-unit rectangle from the canvas's bottom-left.
  template <class T>
  T* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, &canvas->transform());
    o->AddComponent<RectTransform>()->Place({0, 0}, pos, size);
    o->GetComponent<RectTransform>()->pivot = {0, 0};
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }
  // Reference units to screen pixels.
  static glm::vec2 Px(glm::vec2 ref) { return ref * (2.0f / 3.0f); }
  // Pointer calls queue an event and a frame delivers it. Press and release get a frame each here;
  // events sent without a frame between them are handled together, in the order sent.
  void Tap(int pointer, glm::vec2 ref) {
    EventSystem::PointerDown(pointer, Px(ref));
    Frames(1);
    EventSystem::PointerUp(pointer, Px(ref));
    Frames(1);
  }

  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(UiInput, APressAndReleaseOverAButtonClicksItOnceWhateverThePointer) {
  for (int pointer : {EventSystem::kMouse, 0, 3}) {
    auto* b = Widget<Button>("Play", {100, 100}, {300, 120});
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    Tap(pointer, {250, 160});
    EXPECT_EQ(clicks, 1) << "pointer " << pointer;
    world.Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(UiInput, NoClickWhenReleasedElsewhereDisabledOrCovered) {
  auto* b = Widget<Button>("Play", {100, 100}, {300, 120});
  int clicks = 0;
  b->AddListener([&] { ++clicks; });

  EventSystem::PointerDown(0, Px({250, 160}));
  Frames(1);
  // Move and release share one frame, and both lie outside the button, which ends at 400 across
  // and 220 up.
  EventSystem::PointerMove(0, Px({900, 700}));
  EventSystem::PointerUp(0, Px({900, 700}));  // slid off before letting go
  Frames(1);
  EXPECT_EQ(clicks, 0);

  b->interactable = false;
  Tap(EventSystem::kMouse, {250, 160});
  EXPECT_EQ(clicks, 0);
  // Enabled again, so that only the panel can account for the missing click below.
  b->interactable = true;

  // A panel drawn over the button takes the press.
  Widget<Image>("Dialog", {0, 0}, {1920, 1080});
  Tap(EventSystem::kMouse, {250, 160});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, TwoFingersPressTwoButtonsAtOnce) {
  auto* fire = Widget<Button>("Fire", {100, 100}, {200, 200});
  auto* jump = Widget<Button>("Jump", {1500, 100}, {200, 200});
  int fires = 0, jumps = 0;
  fire->AddListener([&] { ++fires; });
  jump->AddListener([&] { ++jumps; });
  EventSystem::PointerDown(0, Px({200, 200}));
  EventSystem::PointerDown(1, Px({1600, 200}));
  Frames(1);
  EXPECT_TRUE(fire->pressed && jump->pressed);
  // Released in the other order than pressed, so each release has to be matched to its press by
  // pointer number.
  EventSystem::PointerUp(1, Px({1600, 200}));
  EventSystem::PointerUp(0, Px({200, 200}));
  Frames(1);
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(jumps, 1);
}

// The window turns SDL's events into pointers; SDL also reports a touch as
// a mouse click, which must not click a second time.
TEST_F(UiInput, ATouchFromTheWindowClicksOnceEvenWithItsMouseEcho) {
  auto* b = Widget<Button>("Play", {100, 100}, {300, 120});
  int clicks = 0;
  b->AddListener([&] { ++clicks; });
  const float w = 1280, h = 720;
  glm::vec2 at = Px({250, 160});
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 42;
  e.tfinger.x = at.x / w;
  // SDL gives finger positions as fractions of the window with y running down, while UI pixels run
  // up from the bottom. Here at.y is about 106.7, which becomes 0.85 of the height from the top.
  e.tfinger.y = 1 - at.y / h;
  FeedUiEvent(e, w, h, 1);
  SDL_Event echo{};
  echo.type = SDL_MOUSEBUTTONDOWN;
  // This id is how SDL marks a mouse event it made from a touch, and it is what tells the echo
  // from the real click further down.
  echo.button.which = SDL_TOUCH_MOUSEID;
  echo.button.button = SDL_BUTTON_LEFT;
  echo.button.x = static_cast<int>(at.x);
  echo.button.y = static_cast<int>(h - at.y);
  FeedUiEvent(echo, w, h, 1);
  Frames(1);
  e.type = SDL_FINGERUP;
  FeedUiEvent(e, w, h, 1);
  echo.type = SDL_MOUSEBUTTONUP;
  FeedUiEvent(echo, w, h, 1);
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // And a real mouse click still clicks.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = 0;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = static_cast<int>(at.x);
  m.button.y = static_cast<int>(h - at.y);
  FeedUiEvent(m, w, h, 1);
  Frames(1);
  m.type = SDL_MOUSEBUTTONUP;
  FeedUiEvent(m, w, h, 1);
  Frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInput, ASliderFollowsThePointerAndReportsEachNewValue) {
  auto* s = Widget<Slider>("Sensitivity", {400, 500}, {1000, 60});
  s->minValue = 0;
  s->maxValue = 10;
  std::vector<float> heard;
  s->AddListener([&](float v) { heard.push_back(v); });

  // The track runs from 400 to 1400, so 650 is 0.25 of it and 1150 is 0.75, giving 2.5 and 7.5 on
  // the 0 to 10 range. 1800 is past 1400 and is held at 10.
  EventSystem::PointerDown(0, Px({650, 530}));  // a quarter along
  Frames(1);
  EventSystem::PointerMove(0, Px({1150, 540}));  // three quarters
  Frames(1);
  EventSystem::PointerMove(0, Px({1800, 540}));  // past the end
  EventSystem::PointerUp(0, Px({1800, 540}));
  Frames(1);
  // One report for each change of value: the release at the same point as the last move adds none.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 2.5f, 1e-3f);
  EXPECT_NEAR(heard[1], 7.5f, 1e-3f);
  EXPECT_FLOAT_EQ(heard[2], 10.0f);
  EXPECT_FLOAT_EQ(s->value(), 10.0f);

  // Keyboard or gamepad: left while it is selected takes a tenth off.
  EventSystem::Navigate(MoveDirection::Left);
  Frames(1);
  // The earlier press left the slider selected. A tenth of its range is 1, so 10 becomes 9.
  EXPECT_NEAR(s->value(), 9.0f, 1e-3f);
}

TEST_F(UiInput, AnInputFieldTakesTypingAndReportsItsText) {
  auto* f = Widget<InputField>("Name", {400, 500}, {800, 100});
  std::vector<std::string> changes, ended;
  f->AddListener([&](const std::string& t) { changes.push_back(t); });
  f->AddEndEditListener([&](const std::string& t) { ended.push_back(t); });

  // Handled in the same frame as the press that follows, but before it, so the order of the queue
  // keeps this out of the field.
  EventSystem::TextInput("ignored");  // not focused yet
  Tap(0, {500, 550});
  ASSERT_TRUE(f->isFocused());
  EventSystem::TextInput("Zoë");
  EventSystem::TextInput("!");
  Frames(1);
  EXPECT_EQ(f->text, "Zoë!");
  EventSystem::Edit(EditKey::Backspace);
  EventSystem::Edit(EditKey::Backspace);  // a two-byte letter goes whole
  Frames(1);
  EXPECT_EQ(f->text, "Zo");
  EventSystem::Edit(EditKey::Home);
  // Home put the caret in front, so the letter lands before "Zo".
  EventSystem::TextInput("A");
  EventSystem::Submit();  // Return ends the edit
  Frames(1);
  EXPECT_EQ(f->text, "AZo");
  EXPECT_FALSE(f->isFocused());
  // Changes are reported per edit, not per frame: "Zoë" and "Zoë!" came from one frame. Home
  // changes no text and so reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë!", "Zoë", "Zo", "AZo"}));
  EXPECT_EQ(ended, std::vector<std::string>{"AZo"});
}

TEST_F(UiInput, AnInputFieldKeepsToItsLimitAndItsKindOfText) {
  struct Case {
    InputField::ContentType type;
    // Zero means no limit: the last case keeps all ten letters.
    int limit;
    std::string typed;
    std::string kept;
  } cases[] = {
      {InputField::ContentType::Standard, 5, "Player One", "Playe"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-", "-123"},
      {InputField::ContentType::Alphanumeric, 0, "R2-D2 é", "R2D2"},
      {InputField::ContentType::Standard, 0, "tab\there\nnew", "tabherenew"},
  };
  for (const Case& c : cases) {
    auto* f = Widget<InputField>("Field", {400, 500}, {800, 100});
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->ActivateInputField();
    // An integer keeps a minus only in front, so "-12a3-" becomes "-123"; alphanumeric drops the
    // hyphen, the space and the accented letter; standard drops tabs and line breaks. Type acts at
    // once, without the queue or a frame.
    f->Type(c.typed);
    EXPECT_EQ(f->text, c.kept) << c.typed;
    world.Destroy(&f->gameObject());
    Frames(1);
  }
}

TEST_F(UiInput, MenuKeysMoveTheSelectionAndSubmitClicks) {
  auto* left = Widget<Button>("Left", {200, 400}, {300, 150});
  auto* right = Widget<Button>("Right", {800, 400}, {300, 150});
  // y runs up, so this one sits under Left, and Left is the top-left of the three.
  auto* below = Widget<Button>("Below", {200, 100}, {300, 150});
  int clicks[3] = {0, 0, 0};
  left->AddListener([&] { ++clicks[0]; });
  right->AddListener([&] { ++clicks[1]; });
  below->AddListener([&] { ++clicks[2]; });

  EventSystem::Navigate(MoveDirection::Down);  // nothing selected: the top-left one
  Frames(1);
  EXPECT_EQ(events->currentSelected(), left);
  EventSystem::Navigate(MoveDirection::Right);
  Frames(1);
  EXPECT_EQ(events->currentSelected(), right);
  // Three events in one frame, each acting on the selection the one before left: Right to Left,
  // Left to Below, then the click on Below.
  EventSystem::Navigate(MoveDirection::Left);
  EventSystem::Navigate(MoveDirection::Down);
  EventSystem::Submit();
  Frames(1);
  EXPECT_EQ(events->currentSelected(), below);
  EXPECT_EQ(clicks[2], 1);
  EXPECT_EQ(clicks[0] + clicks[1], 0);
}

}  // namespace
}  // namespace ss
