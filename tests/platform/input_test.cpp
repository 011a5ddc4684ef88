/*
 * Feeds made-up SDL events and scripted values into the input system and checks what game code
 * reads from Input in the frames that follow. Events go straight to the SDL source, past SDL's own
 * queue, and become visible with the next frame. A probe behaviour logs one button as its Update
 * sees it, which shows on exactly which frame a press or release is reported. Input is static
 * state, so the fixture resets it before and after each test.
 */
#include <gmock/gmock.h>

#include <SDL.h>

#include "platform/input/sdl_input_source.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Records what a behaviour would read of one button in each frame.
class ButtonProbe : public Behaviour {
 public:
  // Adds one character per frame, H while held and a dot otherwise, so a whole history can be
  // compared as one string. Presses and releases are logged by frame number.
  void Update() override {
    held += Input::GetButton("Fire1") ? "H" : ".";
    if (Input::GetButtonDown("Fire1")) downs.push_back(Time::frameCount());
    if (Input::GetButtonUp("Fire1")) ups.push_back(Time::frameCount());
  }
  std::string held;
  std::vector<long> downs, ups;
};

class InputTest : public WorldTest {
 protected:
  InputTest() {
    Input::Reset();
    auto* system = world.AddSystem(std::make_unique<InputSystem>());
    sdl = system->AddSource(std::make_unique<SdlInputSource>());
    probe = world.CreateObject("probe")->AddComponent<ButtonProbe>();
    Frames(1);  // the probe's first frame, before any input
  }
  ~InputTest() override { Input::Reset(); }

  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    sdl->HandleEvent(e);
  }
  // SDL gives finger positions and movements as fractions of the window, 0 to 1, with y growing
  // downwards.
  void Finger(Uint32 type, long long id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    sdl->HandleEvent(e);
  }
  void Pad(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // An arbitrary controller id; the button event in the gamepad test uses the same one.
    e.caxis.which = 7;
    e.caxis.axis = axis;
    e.caxis.value = value;
    sdl->HandleEvent(e);
  }

  SdlInputSource* sdl = nullptr;
  ButtonProbe* probe = nullptr;
};

TEST_F(InputTest, HeldButtonIsPressedOnItsFirstFrameAndReleasedOnce) {
  Input::SetButton("Fire1", true);
  Frames(4);
  Input::SetButton("Fire1", false);
  Frames(3);
  // The first dot is the frame run by the constructor. The button is then held in frames 2 to 5,
  // so the press is reported on 2 and the release on 6, the first frame without it.
  EXPECT_EQ(probe->held, ".HHHH...");
  EXPECT_THAT(probe->downs, ::testing::ElementsAre(2));
  EXPECT_THAT(probe->ups, ::testing::ElementsAre(6));
}

TEST_F(InputTest, TapShorterThanAFrameStillCounts) {
  Key(SDL_SCANCODE_LCTRL, true);  // press and release between two frames
  Key(SDL_SCANCODE_LCTRL, false);
  Frames(3);
  // The key is already up when the frame runs, yet the tap is stretched to one full frame: pressed
  // on 2, released on 3.
  EXPECT_EQ(probe->held, ".H..");
  EXPECT_THAT(probe->downs, ::testing::ElementsAre(2));
  EXPECT_THAT(probe->ups, ::testing::ElementsAre(3));
}

TEST_F(InputTest, KeysMapToAxesButtonsAndKeys) {
  struct AxisCase {
    SDL_Scancode code;
    const char* axis;
    float value;
  };
  for (const AxisCase& c : {AxisCase{SDL_SCANCODE_D, "Horizontal", 1}, AxisCase{SDL_SCANCODE_LEFT, "Horizontal", -1},
                            AxisCase{SDL_SCANCODE_W, "Vertical", 1}, AxisCase{SDL_SCANCODE_DOWN, "Vertical", -1}}) {
    SCOPED_TRACE(c.axis + std::to_string(c.value));
    Key(c.code, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis(c.axis), c.value);
    // Releasing the key and running a frame brings the axis back to 0, so no case leaks into the
    // next.
    Key(c.code, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis(c.axis), 0);
  }
  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_D, true);
  // A gives -1 and D gives +1, which add up to 0.
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "both ways at once cancel";
  Key(SDL_SCANCODE_A, false);
  Key(SDL_SCANCODE_D, false);

  struct ButtonCase {
    SDL_Scancode code;
    const char* button;
  };
  for (const ButtonCase& c : {ButtonCase{SDL_SCANCODE_RCTRL, "Fire1"}, ButtonCase{SDL_SCANCODE_LSHIFT, "Fire3"},
                              ButtonCase{SDL_SCANCODE_E, "Fire3"}, ButtonCase{SDL_SCANCODE_SPACE, "FireMissile"},
                              ButtonCase{SDL_SCANCODE_Q, "FireMissile"}}) {
    SCOPED_TRACE(c.button);
    Key(c.code, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown(c.button));
    Key(c.code, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp(c.button));
  }
  Key(SDL_SCANCODE_F, true);
  Frames(1);
  // The fixture's own Key method hides the key type in here, hence the ss:: prefix.
  EXPECT_TRUE(Input::GetKeyDown(ss::Key::F));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(ss::Key::F));
  EXPECT_FALSE(Input::GetKeyDown(ss::Key::F));
}

TEST_F(InputTest, ScriptFeedsStayUntilADeviceChanges) {
  Input::SetAxis("Horizontal", 0.7f);
  Frames(3);
  // The source writes an axis when its device changes, not every frame, so 0.7 lasts until D goes
  // down.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.7f) << "an idle keyboard does not overwrite the script";
  Key(SDL_SCANCODE_D, true);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(InputTest, MouseMotionIsAPerFrameLookValue) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  e.motion.y = 200;
  e.motion.xrel = 30;
  e.motion.yrel = 10;
  sdl->HandleEvent(e);
  // The same event twice in one frame adds up: 2 x 30 across gives 6 and 2 x 10 down gives -2, a
  // tenth per unit with y turned round. The position is absolute, so it stays at 300, 200.
  sdl->HandleEvent(e);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 6);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2) << "moving down looks down";
  EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 200));
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "no motion, no look";

  // A touch arriving as a mouse event moves the pointer but neither looks nor fires.
  e.motion.which = SDL_TOUCH_MOUSEID;
  sdl->HandleEvent(e);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.which = SDL_TOUCH_MOUSEID;
  click.button.button = SDL_BUTTON_LEFT;
  sdl->HandleEvent(click);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // The touch still counts as mouse button 0, so code that reads the pointer sees it although
  // Fire1 does not.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, GamepadSticksAndTriggers) {
  // Both ends of SDL's signed 16-bit axis must come out with size 1, although one end is a unit
  // longer. SDL's stick y is negative when pushed away, so its sign is turned.
  Pad(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pad(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Pad(SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // inside the dead zone
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1) << "stick pushed away is forward";
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  // The trigger is an analogue axis; 30000 of 32767 is far enough to count as a press.
  Pad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.which = 7;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  sdl->HandleEvent(b);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(ss::Key::F));
}

TEST_F(InputTest, TouchJoystickLookPadAndButtons) {
  Finger(SDL_FINGERDOWN, 1, 0.2f, 0.6f);
  // The stick is centred where the finger landed. From there it moved 0.05 right and 0.1 up; full
  // deflection is 0.1, which gives 0.5 and 1.
  Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f);  // half right, full forward
  Finger(SDL_FINGERDOWN, 2, 0.6f, 0.4f);
  Finger(SDL_FINGERMOTION, 2, 0.62f, 0.4f, 0.02f, 0);
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5);
  // A drag of 0.02 of the width gives a look value of 2.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5);
  Finger(SDL_FINGERUP, 1, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 3, 0.95f, 0.9f);  // the fire area
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  // Finger 2 is still down but did not move in this frame, so it gives no look; the stick went
  // back to 0 because its finger was lifted.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Finger(SDL_FINGERUP, 3, 0.95f, 0.9f);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));

  // The finger lands at y 0.05, under the limit of 0.1, and so belongs to the UI. Its move of 0.1
  // to the right would otherwise be a full push.
  sdl->touchTakenByUi = [](glm::vec2 at) { return at.y < 0.1f; };
  Finger(SDL_FINGERDOWN, 4, 0.2f, 0.05f);
  Finger(SDL_FINGERMOTION, 4, 0.3f, 0.05f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "a finger on a widget is not the joystick";
}

}  // namespace
}  // namespace ss::testing
