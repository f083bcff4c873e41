/*
 * Feeds SDL events and a virtual controller's changes to Input and checks which buttons, pointers,
 * text and device it reports after each process() call. A test queues its events first and then
 * calls frame(), which runs process() once and copies the answers into sets; expect_frame()
 * compares them whole. The event queue and the devices belong to SDL and not to the fixture, so
 * each test starts SDL afresh and shuts it down at the end. The controller fixture builds on the
 * keyboard one and plugs in a pad that Input opens on its first frame. The last tests check the
 * words that Controls picks for the device last used.
 */
#include "framework/input.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/driving/device_events.h"

namespace {

using talmeth::driving::PushFinger;
using talmeth::driving::PushKey;
using talmeth::driving::PushMouseButton;
using talmeth::driving::PushMouseMotion;
using talmeth::driving::PushQuit;
using Button = Input::Button;
using Buttons = std::set<Button>;

// frame() asks only about the buttons listed here, so a button missing from the list would never
// show up in a comparison.
constexpr Button kAll[] = {Button::Up,        Button::Down,   Button::Left, Button::Right,
                           Button::Start,     Button::Select, Button::A,    Button::B,
                           Button::X,         Button::Y,      Button::L,    Button::R,
                           Button::FullScreen};

// What one process() call left behind, as plain sets that compare and print.
struct Frame {
  // The result of process(): false once a quit event has been read.
  bool running;
  // Pressed and released are the edges of this one call; held is the state after its last event.
  Buttons pressed;
  Buttons released;
  Buttons held;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    input.init();
    // Starting SDL queues events of its own, such as those for devices it finds. They are dropped
    // so that the first frame sees only what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // The fixture's Input is destroyed after this, when SDL has already shut down.
  void TearDown() override { SDL_Quit(); }

  Frame frame() {
    // process() has to run before the questions below, since it replaces the edges of the frame
    // before.
    Frame result{input.process(), {}, {}, {}};
    for (const Button button : kAll) {
      if (input.pressed(button)) result.pressed.insert(button);
      if (input.released(button)) result.released.insert(button);
      if (input.held(button)) result.held.insert(button);
    }
    return result;
  }

  Input input;
};

void expect_frame(const Frame& frame, const Buttons& pressed, const Buttons& released,
                  const Buttons& held) {
  // This demands a running game, so a frame that reads a quit event has to be checked by hand.
  EXPECT_TRUE(frame.running);
  // Whole sets are compared, so an unexpected extra button fails as surely as a missing one.
  EXPECT_EQ(frame.pressed, pressed);
  EXPECT_EQ(frame.released, released);
  EXPECT_EQ(frame.held, held);
}

TEST_F(InputTest, EveryDefaultKeyDrivesItsButton) {
  const struct {
    SDL_Scancode key;
    Button button;
  } cases[] = {
      {SDL_SCANCODE_UP, Button::Up},        {SDL_SCANCODE_W, Button::Up},
      {SDL_SCANCODE_S, Button::Down},       {SDL_SCANCODE_DOWN, Button::Down},
      {SDL_SCANCODE_A, Button::Left},       {SDL_SCANCODE_LEFT, Button::Left},
      {SDL_SCANCODE_D, Button::Right},      {SDL_SCANCODE_RIGHT, Button::Right},
      {SDL_SCANCODE_SPACE, Button::A},      {SDL_SCANCODE_Z, Button::A},
      {SDL_SCANCODE_KP_2, Button::A},       {SDL_SCANCODE_J, Button::B},
      {SDL_SCANCODE_X, Button::B},          {SDL_SCANCODE_KP_1, Button::B},
      {SDL_SCANCODE_K, Button::X},          {SDL_SCANCODE_C, Button::X},
      {SDL_SCANCODE_KP_5, Button::X},       {SDL_SCANCODE_L, Button::Y},
      {SDL_SCANCODE_V, Button::Y},          {SDL_SCANCODE_KP_4, Button::Y},
      {SDL_SCANCODE_LSHIFT, Button::L},     {SDL_SCANCODE_RSHIFT, Button::R},
      {SDL_SCANCODE_TAB, Button::Select},   {SDL_SCANCODE_RETURN, Button::Start},
      {SDL_SCANCODE_F, Button::FullScreen},
  };
  // A default key added without a row here fails the test, as does a row without its key.
  EXPECT_EQ(Input::kDefaultKeyBinds.size(), std::size(cases));
  for (const auto& [key, button] : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    EXPECT_EQ(input.keybind(key), button);
    ASSERT_TRUE(PushKey(key, true));
    // Each key is pressed and let go alone. The press shows in pressed and held, the release only
    // in released, so nothing carries over into the next row.
    expect_frame(frame(), {button}, {}, {button});
    ASSERT_TRUE(PushKey(key, false));
    expect_frame(frame(), {}, {button}, {});
  }
}

TEST_F(InputTest, HeldKeyGivesOneEdgeEachWayAndRepeatsChangeNothing) {
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Z, true));
  expect_frame(frame(), {Button::A}, {}, {Button::A});
  // The last argument marks the event as the keyboard's own repeat, which must not count as a new
  // press.
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Z, true, true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Z, true, true));
  expect_frame(frame(), {}, {}, {Button::A});
  // With no events at all the edges are gone, but the button stays held.
  expect_frame(frame(), {}, {}, {Button::A});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Z, false));
  expect_frame(frame(), {}, {Button::A}, {});
  expect_frame(frame(), {}, {}, {});
}

TEST_F(InputTest, ReleasingEitherOfTwoKeysOnOneButtonReleasesIt) {
  ASSERT_TRUE(PushKey(SDL_SCANCODE_W, true));
  expect_frame(frame(), {Button::Up}, {}, {Button::Up});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_UP, true));
  // The second key gives a fresh press although the button is already held.
  expect_frame(frame(), {Button::Up}, {}, {Button::Up});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_W, false));
  // The arrow key is still down here. Keys on one button are not counted, so the first release
  // ends the hold.
  expect_frame(frame(), {}, {Button::Up}, {});
}

TEST_F(InputTest, PressAndReleaseInOneFrameLeaveBothEdgesAndNothingHeld) {
  ASSERT_TRUE(PushKey(SDL_SCANCODE_RETURN, true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_RETURN, false));
  // Both edges are kept for the frame, while held follows the last event, the release.
  expect_frame(frame(), {Button::Start}, {Button::Start}, {});
}

TEST_F(InputTest, ButtonPressedTwiceInOneFrameIsListedOnce) {
  ASSERT_TRUE(PushKey(SDL_SCANCODE_A, true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_LEFT, true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_TAB, true));
  input.process();
  // A and Left drive the same button, so three keys make two entries. The set below would hide a
  // double entry, which is why the list's own size is checked too.
  const std::vector<Button> listed = input.all_pressed();
  EXPECT_EQ(Buttons(listed.begin(), listed.end()), (Buttons{Button::Left, Button::Select}));
  EXPECT_EQ(listed.size(), 2u);
}

TEST_F(InputTest, UnboundKeysIncludingEscapeDoNothing) {
  for (const SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_Q, SDL_SCANCODE_F1}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    EXPECT_EQ(input.keybind(key), Button::None);
    ASSERT_TRUE(PushKey(key, true));
    expect_frame(frame(), {}, {}, {});
    EXPECT_FALSE(input.any_pressed());
    // Three questions differ here: any_pressed() asks about buttons, any_key_pressed() about keys
    // whether bound or not, and anything_pressed() is true if either kind was pressed.
    EXPECT_TRUE(input.any_key_pressed()) << "a key is a key, bound or not";
    EXPECT_TRUE(input.anything_pressed());
    ASSERT_TRUE(PushKey(key, false));
    expect_frame(frame(), {}, {}, {});
    // Letting go of a key is not a press, so the frame of the release answers no.
    EXPECT_FALSE(input.anything_pressed());
  }
}

// A page's on-screen controls press the logical buttons through their own
// events, in turn with keys; a number that is no button is refused.
TEST_F(InputTest, PushedButtonsArePressedAndReleasedInTurnWithKeys) {
  // Pushed buttons go through the same event queue as keys, so nothing changes until the next
  // frame.
  ASSERT_TRUE(Input::push_button(static_cast<int>(Button::A), true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_LEFT, true));
  expect_frame(frame(), {Button::A, Button::Left}, {}, {Button::A, Button::Left});
  ASSERT_TRUE(Input::push_button(static_cast<int>(Button::A), false));
  expect_frame(frame(), {}, {Button::A}, {Button::Left});
  // A refused number queues nothing: the frame after this loop shows only the full-screen button
  // as new.
  for (const int number : {0, 13, 16, 18, -1, 1000}) {
    EXPECT_FALSE(Input::push_button(number, true)) << number;
  }
  ASSERT_TRUE(Input::push_button(static_cast<int>(Button::FullScreen), true));
  // Left is still held because its key was never let go.
  expect_frame(frame(), {Button::FullScreen}, {}, {Button::Left, Button::FullScreen});
}

// The mouse's left button and fingers, each told once: SDL tells a touch as
// the mouse too, and may tell the mouse as a touch.
TEST_F(InputTest, PointersArriveOnceEachInTheScreensPixels) {
  // Fingers are told in fractions of the window, from 0 to 1, and this is the area they are scaled
  // to.
  input.set_pointer_area(256, 224);
  // Runs one frame and words each pointer event as, say, "press finger 128,56", so that a list of
  // them compares and prints in order.
  const auto events = [this]() {
    frame();
    std::vector<std::string> told;
    for (const Input::Pointer& p : input.pointer_events()) {
      // The kind is used as an index, so these words must stand in the order of the enum's values.
      const char* const kinds[] = {"press", "move", "release", "cancel"};
      told.push_back(std::string(kinds[static_cast<int>(p.kind)]) + " " +
                     (p.id == Input::kMouseId ? "mouse" : "finger") + " " +
                     std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
    }
    return told;
  };
  ASSERT_TRUE(PushMouseButton(true, 10, 20));
  ASSERT_TRUE(PushMouseMotion(12, 21));
  ASSERT_TRUE(PushMouseButton(false, 12, 21));
  EXPECT_EQ(events(), (std::vector<std::string>{"press mouse 10,20", "move mouse 12,21",
                                                "release mouse 12,21"}));
  EXPECT_TRUE(input.mouse_moved());
  EXPECT_TRUE(input.pointer_pressed());
  EXPECT_FALSE(input.any_pressed()) << "a pointer is no button";
  EXPECT_TRUE(input.anything_pressed());

  // 0.5 of 256 is 128 and 0.25 of 224 is 56, the place the mouse event below repeats.
  ASSERT_TRUE(PushFinger(SDL_FINGERDOWN, 7, 0.5F, 0.25F));
  // The last argument marks a mouse event that SDL made out of the touch; counting it would press
  // twice.
  ASSERT_TRUE(PushMouseButton(true, 128, 56, true));
  ASSERT_TRUE(PushFinger(SDL_FINGERMOTION, 7, 0.75F, 0.25F));
  ASSERT_TRUE(PushMouseMotion(192, 56));
  EXPECT_EQ(events(), (std::vector<std::string>{"press finger 128,56", "move finger 192,56",
                                                "move mouse 192,56"}))
      << "the mouse event made of the touch is dropped; a plain motion is not";
  // The reverse case: this touch is marked as made out of the mouse, so only the mouse's own press
  // is told.
  ASSERT_TRUE(PushFinger(SDL_FINGERDOWN, 1, 0.5F, 0.5F, true));
  ASSERT_TRUE(PushMouseButton(true, 128, 112));
  EXPECT_EQ(events(), (std::vector<std::string>{"press mouse 128,112"}));

  // The helper's presses are those of the left button, so the right one is built by hand.
  SDL_Event other_button{};
  other_button.type = SDL_MOUSEBUTTONDOWN;
  other_button.button.button = SDL_BUTTON_RIGHT;
  ASSERT_EQ(SDL_PushEvent(&other_button), 1);
  EXPECT_EQ(events(), std::vector<std::string>{}) << "only the left button points";
  // This frame told no pointer event, so the answers left by earlier frames must be gone as well.
  EXPECT_FALSE(input.pointer_pressed());
  EXPECT_FALSE(input.mouse_moved());
  EXPECT_EQ(input.pointer_events().size(), 0u);
}

TEST_F(InputTest, RebindingReplacesOneKeyAndNoneDisablesIt) {
  input.bind_key(SDL_SCANCODE_F, Button::None);
  // Q joins the keys that already drive A. Binding changes one key only, so Space keeps its
  // button, as the presses below show.
  input.bind_key(SDL_SCANCODE_Q, Button::A);
  EXPECT_EQ(input.keybind(SDL_SCANCODE_F), Button::None);
  EXPECT_EQ(input.keybind(SDL_SCANCODE_Q), Button::A);

  ASSERT_TRUE(PushKey(SDL_SCANCODE_F, true));
  expect_frame(frame(), {}, {}, {});
  EXPECT_FALSE(input.any_pressed());

  ASSERT_TRUE(PushKey(SDL_SCANCODE_Q, true));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_SPACE, true));
  expect_frame(frame(), {Button::A}, {}, {Button::A});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Q, false));
  // Space is still down, but as with two default keys the first release ends the hold.
  expect_frame(frame(), {}, {Button::A}, {});
}

TEST_F(InputTest, QuitEndsProcessWithEarlierButtonsInTheSetsAndLaterOnesQueued) {
  ASSERT_TRUE(PushKey(SDL_SCANCODE_Z, true));
  // process() returns at the quit event. Z came before it and counts in this frame; X stays in the
  // queue.
  ASSERT_TRUE(PushQuit());
  ASSERT_TRUE(PushKey(SDL_SCANCODE_X, true));

  const Frame quit = frame();
  EXPECT_FALSE(quit.running);
  EXPECT_EQ(quit.pressed, Buttons{Button::A});
  EXPECT_EQ(quit.held, Buttons{Button::A});

  // Asked again, process() reads on from X. A is held from the frame before but no longer newly
  // pressed.
  expect_frame(frame(), {Button::B}, {}, {Button::A, Button::B});
}

TEST_F(InputTest, CommittedTextEndsCaptureAndKeysStillDriveButtons) {
  input.begin_editing();
  EXPECT_TRUE(input.editing());
  // Starting to edit empties the text; begin_editing() further down shows that it also clears what
  // was typed before.
  EXPECT_EQ(input.get_string(), "");

  SDL_Event editing{};
  // This is text still being composed, as with a dead key: it can be read already, but editing
  // goes on.
  editing.type = SDL_TEXTEDITING;
  SDL_strlcpy(editing.edit.text, "n", sizeof editing.edit.text);
  ASSERT_EQ(SDL_PushEvent(&editing), 1);
  ASSERT_TRUE(PushKey(SDL_SCANCODE_V, true));
  // The same key drives its button while text is being captured.
  expect_frame(frame(), {Button::Y}, {}, {Button::Y});
  EXPECT_EQ(input.get_string(), "n");
  EXPECT_TRUE(input.editing());

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // One character in two bytes of UTF-8; both must arrive for the comparison below to hold.
  SDL_strlcpy(typed.text.text, "\xc3\xb1", sizeof typed.text.text);
  ASSERT_EQ(SDL_PushEvent(&typed), 1);
  frame();
  EXPECT_EQ(input.get_string(), "\xc3\xb1");
  EXPECT_FALSE(input.editing());
  // SDL's own text input has to stop as well, not just Input's flag.
  EXPECT_FALSE(SDL_IsTextInputActive());

  input.begin_editing();
  EXPECT_EQ(input.get_string(), "");
  input.text_input("set");
  EXPECT_EQ(input.get_string(), "set");
  input.end_editing();
  EXPECT_FALSE(input.editing());
  // Ending by hand keeps the text, so it can be read after editing is over.
  EXPECT_EQ(input.get_string(), "set");
}

TEST_F(InputTest, AxisEventsBeyondTheStateTableAreIgnored) {
  constexpr int kFarAxis = 200;
  // The axis is bound and its value lies far outside the dead zone, so only the limit of the state
  // table keeps R from being pressed.
  input.bind_axis(kFarAxis, Button::L, Button::R);
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = kFarAxis;
  event.caxis.value = 32767;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  expect_frame(frame(), {}, {}, {});
}

// A virtual device that SDL maps as a game controller: its joystick buttons
// and axes are SDL's controller buttons and axes in their own order.
class ControllerTest : public InputTest {
 protected:
  static SDL_VirtualJoystickDesc VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version it does not know.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // This type makes SDL map the device as a controller with no mapping of its own.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    return desc;
  }

  void SetUp() override {
    // The base goes first because it starts SDL and flushes the queue. Attached after that, the
    // pad leaves its device-added event waiting for the first frame.
    InputTest::SetUp();
    const SDL_VirtualJoystickDesc desc = VirtualPad();
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    // This handle is the test's own, for setting the pad's state. It does not open the pad as a
    // game controller; that is left to Input.
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }

  void TearDown() override {
    // The pad goes before the base shuts SDL down. A test that has already unplugged it sets the
    // handle to null and the index to -1, which SDL turns away.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    InputTest::TearDown();
  }

  SDL_GameController* opened_controller() const {
    // SDL finds a controller by this id only while it is open, and the tests never open one
    // themselves, so a result other than null means that Input did.
    return SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick));
  }

  // Each change is turned into its event at once, so several changes can
  // queue up for one frame.
  void set_button(const SDL_GameControllerButton button, const bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    // Setting the virtual state only stores it; this update compares it with the last one and
    // queues the event.
    SDL_JoystickUpdate();
  }

  void set_axis(const SDL_GameControllerAxis axis, const Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    SDL_JoystickUpdate();
  }

  void attach() {
    ASSERT_EQ(opened_controller(), nullptr);
    // This frame reads the device-added event. It has to come before any button or axis is set,
    // because SDL sends controller events only for a controller that is open.
    expect_frame(frame(), {}, {}, {});
    ASSERT_NE(opened_controller(), nullptr);
  }

  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerTest, ControllerAttachedAfterInitIsOpenedThroughTheDeviceAddedEvent) {
  attach();
  set_button(SDL_CONTROLLER_BUTTON_START, true);
  expect_frame(frame(), {Button::Start}, {}, {Button::Start});
}

TEST_F(ControllerTest, EveryDefaultPadButtonDrivesItsButtonWithFaceLabelsCrossed) {
  const struct {
    SDL_GameControllerButton pad;
    Button button;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::Right},
      {SDL_CONTROLLER_BUTTON_B, Button::A},
      {SDL_CONTROLLER_BUTTON_A, Button::B},
      {SDL_CONTROLLER_BUTTON_Y, Button::X},
      {SDL_CONTROLLER_BUTTON_X, Button::Y},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::L},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::R},
      {SDL_CONTROLLER_BUTTON_BACK, Button::Select},
      {SDL_CONTROLLER_BUTTON_START, Button::Start},
  };
  // As with the keys, a default added without a row here fails the test.
  EXPECT_EQ(Input::kDefaultPadBinds.size(), std::size(cases));
  attach();
  for (const auto& [pad, button] : cases) {
    // The crossing is in the face buttons: SDL's B drives A and its A drives B, and likewise for X
    // and Y.
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(pad));
    EXPECT_EQ(input.padbind(pad), button);
    set_button(pad, true);
    expect_frame(frame(), {button}, {}, {button});
    set_button(pad, false);
    expect_frame(frame(), {}, {button}, {});
  }
}

TEST_F(ControllerTest, UnboundPadButtonsDoNothing) {
  // One button has its default taken away, the guide button never had one; both are pressed in the
  // same frame and neither may show.
  input.bind_pad(SDL_CONTROLLER_BUTTON_START, Button::None);
  EXPECT_EQ(input.padbind(SDL_CONTROLLER_BUTTON_START), Button::None);
  EXPECT_EQ(input.padbind(SDL_CONTROLLER_BUTTON_GUIDE), Button::None);
  attach();
  set_button(SDL_CONTROLLER_BUTTON_START, true);
  set_button(SDL_CONTROLLER_BUTTON_GUIDE, true);
  expect_frame(frame(), {}, {}, {});
}

TEST_F(ControllerTest, StickGivesOneEdgeEachWayOutsideTheDeadZone) {
  // The steps follow one another on the same stick, so each starts from the value of the one
  // before.
  const struct {
    Sint16 value;
    Buttons pressed;
    Buttons released;
    Buttons held;
  } steps[] = {
      {16000, {}, {}, {}},
      {16001, {Button::Right}, {}, {Button::Right}},
      {32767, {}, {}, {Button::Right}},
      {16000, {}, {Button::Right}, {}},
      {-16000, {}, {}, {}},
      {-16001, {Button::Left}, {}, {Button::Left}},
      {-32768, {}, {}, {Button::Left}},
      {0, {}, {Button::Left}, {}},
  };
  attach();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.value);
    // Values from -16000 to 16000 count as the centre: 16001 presses Right, more push adds
    // nothing, and going back to 16000 releases it.
    set_axis(SDL_CONTROLLER_AXIS_LEFTX, step.value);
    expect_frame(frame(), step.pressed, step.released, step.held);
  }
}

TEST_F(ControllerTest, StickSwungAcrossInOneFrameReleasesOneSideAndPressesTheOther) {
  attach();
  set_axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  expect_frame(frame(), {Button::Up}, {}, {Button::Up});
  set_axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  // A single event carries the stick from one end to the other with no stop in the centre, so it
  // has to give both edges.
  expect_frame(frame(), {Button::Down}, {Button::Up}, {Button::Down});
  set_axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  expect_frame(frame(), {Button::Up}, {Button::Down}, {Button::Up});

  set_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // Two events fall into this frame: the first presses Left, the second releases it and presses
  // Right. Up is still held by the other stick.
  expect_frame(frame(), {Button::Left, Button::Right}, {Button::Left}, {Button::Up, Button::Right});
}

// With one button on both sides the order of the two edges decides whether
// it ends up held.
TEST_F(ControllerTest, CrossingEdgesComeInTheirFixedOrder) {
  // The first button is for the negative side, the second for the positive.
  input.bind_axis(SDL_CONTROLLER_AXIS_LEFTY, Button::A, Button::A);
  attach();
  set_axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  set_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  // The second swing presses A for the negative side first and then releases it for the positive
  // side, so A ends up not held although the stick is pushed.
  expect_frame(frame(), {Button::A}, {Button::A}, {});
  set_axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  // Going back, the negative side again comes first: it releases A, then the positive side presses
  // it, and A stays held.
  expect_frame(frame(), {Button::A}, {Button::A}, {Button::A});
}

TEST_F(ControllerTest, TriggerChangesNothingAndStoresNoState) {
  attach();
  set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  expect_frame(frame(), {}, {}, {});

  input.bind_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Button::L, Button::R);
  set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000);
  // Had the full pull been remembered while the trigger was unbound, 32000 would be no change of
  // side and give no press.
  expect_frame(frame(), {Button::R}, {}, {Button::R});
}

TEST_F(ControllerTest, DetachedControllerIsForgottenWithoutTrouble) {
  attach();
  set_button(SDL_CONTROLLER_BUTTON_A, true);
  expect_frame(frame(), {Button::B}, {}, {Button::B});
  // The test lets go of its own handle before the pad is unplugged, and clears both fields so that
  // TearDown() does not use them again.
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  device = -1;
  // Only the result of process() is checked: losing the controller must not end the game.
  EXPECT_TRUE(frame().running);
}

// Plugging one controller in and out again and again, beside another that
// stays: each is opened once and closed when it goes, so no handle is left
// open behind, and the one that stays still plays.
TEST_F(ControllerTest, PluggedInAndOutAHundredTimesLeavesNoHandleOpen) {
  attach();
  const SDL_VirtualJoystickDesc desc = VirtualPad();
  for (int plug = 0; plug < 100; ++plug) {
    const int other = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(other, 0) << SDL_GetError();
    // The id is taken while the pad is plugged in, because the index means nothing once it is
    // gone.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(other);
    frame();
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "opened at plug " << plug;
    ASSERT_EQ(SDL_JoystickDetachVirtual(other), 0);
    frame();
    // SDL would still find the controller by its id if Input had kept it open after the unplug.
    ASSERT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "left open after plug " << plug;
  }
  set_button(SDL_CONTROLLER_BUTTON_START, true);
  expect_frame(frame(), {Button::Start}, {}, {Button::Start});

  // The first controller was opened once too: one unplug closes it.
  SDL_GameController* const first = opened_controller();
  // The id has to be read before the handle is closed.
  const SDL_JoystickID first_id = SDL_JoystickInstanceID(joystick);
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  device = -1;
  frame();
  EXPECT_NE(first, nullptr);
  // SDL counts how often a controller is opened, so one opened twice would survive a single close
  // and still be found here.
  EXPECT_EQ(SDL_GameControllerFromInstanceID(first_id), nullptr);
}

// The words the screens show for the controls.
struct Names {
  // Each field is named after what its button does in the game; names_of() shows which button that
  // is.
  std::string shift;
  std::string hint;
  std::string undo;
  std::string redo;
  std::string reset;
  std::string full_screen;
  std::string directions;
  // A field left out here would never be compared, so a new one has to be added to this operator
  // and to the printing below.
  bool operator==(const Names& other) const {
    return shift == other.shift && hint == other.hint && undo == other.undo && redo == other.redo &&
           reset == other.reset && full_screen == other.full_screen &&
           directions == other.directions;
  }
};

// Without this a failed comparison would print bytes instead of the words.
std::ostream& operator<<(std::ostream& out, const Names& names) {
  return out << names.shift << ", " << names.hint << ", " << names.undo << ", " << names.redo
             << ", " << names.reset << ", " << names.full_screen << ", " << names.directions;
}

Names names_of(const Input& input) {
  // The values are matched to the fields by position: A is the shift, Y the hint, B undo, X redo
  // and Select the reset.
  return {talmeth::Controls::ButtonName(input, Button::A),
          talmeth::Controls::ButtonName(input, Button::Y),
          talmeth::Controls::ButtonName(input, Button::B),
          talmeth::Controls::ButtonName(input, Button::X),
          talmeth::Controls::ButtonName(input, Button::Select),
          talmeth::Controls::ButtonName(input, Button::FullScreen),
          talmeth::Controls::DirectionsName(input)};
}

TEST_F(InputTest, KeysAreNamedAsTheKeyboardLabelsThem) {
  EXPECT_EQ(input.device(), Input::Device::Keyboard);
  EXPECT_EQ(names_of(input), (Names{"Space", "V", "X", "C", "Tab", "F", "Arrows"}));

  // Of several keys on one button the one named is still bound.
  input.bind_key(SDL_SCANCODE_SPACE, Button::None);
  // With Space unbound the name falls to another key that still drives A.
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::A), "Z");
  input.bind_key(SDL_SCANCODE_X, Button::None);
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::B), "J");
  input.bind_key(SDL_SCANCODE_V, Button::None);
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::Y), "L");
  input.bind_key(SDL_SCANCODE_C, Button::None);
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::X), "K");
  input.bind_key(SDL_SCANCODE_TAB, Button::None);
  // Tab was the only key on this button, so there is no name left to show.
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::Select), "");
  input.bind_key(SDL_SCANCODE_LEFT, Button::None);
  // The single word "Arrows" needs all four arrow keys. With one missing the directions are named
  // one by one, and left falls to its other key, A.
  EXPECT_EQ(talmeth::Controls::DirectionsName(input), "Up/A/Down/Right");
}

TEST_F(InputTest, AFingerNamesThePagesButtonsWhereThePageShowsThem) {
  const Names keys{"Space", "V", "X", "C", "Tab", "F", "Arrows"};
  const Names page{"Space", "Hint", "Undo", "Redo", "Reset", "Full", "Pad"};

  // A touch screen without the page's buttons: the rest is done by keys.
  ASSERT_TRUE(PushFinger(SDL_FINGERDOWN, 1, 0.5F, 0.5F));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Touch);
  EXPECT_EQ(names_of(input), keys);
  const talmeth::Controls on_the_lock = talmeth::Controls::Of(input);
  EXPECT_EQ(on_the_lock.move, "Tap a cell: move");
  EXPECT_EQ(on_the_lock.Lines()[1], "Swipe a line to shift it");
  EXPECT_EQ(on_the_lock.shift_latch, "Left Shift, then Arrows: shift");

  // The first argument says whether the page shows its buttons, the second whether the full-screen
  // one is among them. The news travels as an event and counts from the next frame.
  ASSERT_TRUE(Input::push_touch_buttons(true, true));
  frame();
  EXPECT_EQ(names_of(input), page);
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::L), "Shift");
  EXPECT_EQ(talmeth::Controls::Of(input).undo, "Undo: undo");
  // Worded to fit across the board, where "Reset: reset lock" would not.
  EXPECT_EQ(talmeth::Controls::Of(input).NarrowLines(),
            (std::vector<std::string>{"Tap a cell: move", "Swipe a line", "to shift it",
                                      "Undo: undo", "Reset: undo all", "Full: fullscreen"}));
  // A browser that allows no full screen: the page shows no button for it,
  // and the controls name none.
  ASSERT_TRUE(Input::push_touch_buttons(true, false));
  frame();
  EXPECT_EQ(talmeth::Controls::ButtonName(input, Button::FullScreen), "");
  const std::vector<std::string> narrow = talmeth::Controls::Of(input).NarrowLines();
  EXPECT_EQ(narrow, (std::vector<std::string>{"Tap a cell: move", "Swipe a line", "to shift it",
                                              "Undo: undo", "Reset: undo all"}));
  // This is read in the next frame, ahead of the key pushed below. The order matters, since
  // showing the buttons makes the device touch and the key after it makes it the keyboard.
  ASSERT_TRUE(Input::push_touch_buttons(true, true));

  ASSERT_TRUE(PushKey(SDL_SCANCODE_X, true));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Keyboard);
  // The page still shows its buttons, but the last thing used was a key, so keys are named.
  EXPECT_EQ(names_of(input), keys);
  EXPECT_EQ(talmeth::Controls::Of(input).move, "Arrows: move");

  // The page's buttons are fingers too; hidden, they are named no more.
  ASSERT_TRUE(Input::push_button(static_cast<int>(Button::B), true));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Touch);
  EXPECT_EQ(names_of(input), page);
  ASSERT_TRUE(Input::push_touch_buttons(false, false));
  // Once the page hides its buttons their names would point at nothing, so the keys come back
  // without one being pressed.
  frame();
  EXPECT_EQ(names_of(input), keys);
}

// A page that shows its buttons for fingers is on a phone or a tablet: its
// buttons are named before anything is touched, until a key is pressed.
TEST_F(InputTest, APageShowingItsButtonsIsPlayedByFingersFromTheStart) {
  // No finger event is pushed: the page's message alone has to change the device.
  ASSERT_TRUE(Input::push_touch_buttons(true, true));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Touch);
  EXPECT_EQ(names_of(input), (Names{"Space", "Hint", "Undo", "Redo", "Reset", "Full", "Pad"}));
  // The page goes on showing its buttons, yet a key pressed later takes over.
  ASSERT_TRUE(PushKey(SDL_SCANCODE_X, true));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Keyboard);

  // Buttons hidden (a tablet given a keyboard) leave the device as it is.
  ASSERT_TRUE(Input::push_touch_buttons(false, false));
  frame();
  EXPECT_EQ(input.device(), Input::Device::Keyboard);
}

TEST_F(ControllerTest, ControllerButtonsAreNamedOnceTheControllerIsUsedAndKeysAgainAfterAKey) {
  attach();
  EXPECT_EQ(input.device(), Input::Device::Keyboard) << "attaching is not using";

  // SDL's A drives B, the undo button, so below it is undo that is named "A".
  set_button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  EXPECT_EQ(input.device(), Input::Device::Controller);
  // A controller has no full-screen button; the key is named instead.
  EXPECT_EQ(names_of(input), (Names{"B", "X", "A", "Y", "Back", "F", "D-pad"}));

  ASSERT_TRUE(PushKey(SDL_SCANCODE_X, true));
  frame();
  EXPECT_EQ(names_of(input), (Names{"Space", "V", "X", "C", "Tab", "F", "Arrows"}));

  // A stick that pushes a direction is using the controller too.
  set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  frame();
  EXPECT_EQ(input.device(), Input::Device::Controller);
}

TEST_F(ControllerTest, ButtonsAreNamedAsTheControllerIsLabelled) {
  // The vendor and product numbers are what SDL tells the kind of controller by; the names are
  // what the screens must then show.
  struct Case {
    const char* what;
    Uint16 vendor;
    Uint16 product;
    Names names;
  };
  const Case cases[] = {
      {"unknown maker", 0, 0, {"B", "X", "A", "Y", "Back", "F", "D-pad"}},
      {"PlayStation 4",
       0x054C,
       0x09CC,
       {"Circle", "Square", "Cross", "Triangle", "Share", "F", "D-pad"}},
      {"PlayStation 5",
       0x054C,
       0x0CE6,
       {"Circle", "Square", "Cross", "Triangle", "Create", "F", "D-pad"}},
      {"Switch Pro", 0x057E, 0x2009, {"B", "X", "A", "Y", "-", "F", "D-pad"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // These two ids and the name are what sets this description apart from VirtualPad().
    desc.vendor_id = c.vendor;
    desc.product_id = c.product;
    desc.name = c.what;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Until this frame the new pad is not open as a controller and its button would send no
    // controller event.
    frame();  // opens it
    SDL_Joystick* const pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // The names follow the controller last used, so the new pad has to be used before they are
    // read; the fixture's own pad is attached all the while. Start is none of the buttons being
    // named.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickUpdate();
    frame();
    EXPECT_EQ(names_of(input), c.names);
    // The button is let go and its event read, so nothing stays held when the next pad comes.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_RELEASED);
    SDL_JoystickUpdate();
    frame();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    // This last frame lets Input read the removal and close the pad before the next one is
    // attached.
    frame();
  }
}

}  // namespace
