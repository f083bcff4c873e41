#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/key_names.h"
#include "framework/util.h"

// Keyboard and game-controller events turned into logical buttons. Once per
// frame process() leaves the buttons held now, and those pressed and released
// during the frame.
class Input {
 public:
  enum class Button {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Start = 5,
    Select = 6,
    A = 7,
    B = 8,
    X = 9,
    Y = 10,
    L = 11,
    R = 12,
    FullScreen = 17,
  };

  // Which kind of device the player pressed a button on last. Touch is a
  // finger on the screen, or a button of the page's own for fingers; Mouse
  // a button of the mouse, or a screen's own control clicked with it.
  enum class Device { Keyboard, Controller, Touch, Mouse };

  // The mouse's left button or a finger on the screen, at a position in the
  // screen's own logical pixels (through a full screen's letterbox and any
  // scale), which may lie beyond the screen's edges.
  struct Pointer {
    enum class Kind { Press, Move, Release, Cancel };
    Kind kind = Kind::Move;
    // 0 for the mouse, a finger's own number from 1 on.
    int id = 0;
    float x = 0;
    float y = 0;
  };
  static constexpr int kMouseId = 0;

  using ButtonSet = std::unordered_set<Button, Util::CastHash<Button>>;
  using KeyBinds = std::unordered_map<int, Button>;
  using PadBinds = std::unordered_map<int, Button>;
  using AxisBinds = std::unordered_map<int, std::pair<Button, Button>>;
  // By SDL's number of a mouse button (SDL_BUTTON_RIGHT); the left one
  // points instead (pointer_events).
  using MouseBinds = std::unordered_map<int, Button>;

  static const KeyBinds kDefaultKeyBinds;
  static const PadBinds kDefaultPadBinds;
  static const AxisBinds kDefaultAxisBinds;
  static const MouseBinds kDefaultMouseBinds;

  Input();

  // Registers the built-in controller mappings and opens the attached
  // controllers. Call once, after SDL's game-controller subsystem is up.
  void init();
  // Drains SDL's event queue. False on a quit request; events behind it stay
  // queued, and buttons before it are already in the sets.
  bool process();
  // Opens every attached game controller that is not open yet; each is
  // opened once, and closed when it is unplugged.
  void process_controllers();
  void controller_removed(const SDL_Event& event);

  void key_down(const SDL_Event& event);
  void key_up(const SDL_Event& event);
  void pad_down(const SDL_Event& event);
  void pad_up(const SDL_Event& event);
  void pad_axis(const SDL_Event& event);

  void press(Button button);
  void release(Button button);

  bool held(Button button) const;
  bool pressed(Button button) const;
  bool released(Button button) const;
  bool any_pressed() const;
  std::vector<Button> all_pressed() const;
  // A key of the keyboard went down during the latest process call, whether
  // it is bound to a button or not (key repeats aside).
  bool any_key_pressed() const;
  // The pointer presses, moves and releases of the latest process call, in
  // their order. A touch that SDL also reports as the mouse counts once, as
  // a finger; the mouse that SDL also reports as a touch counts as the mouse.
  const std::vector<Pointer>& pointer_events() const;
  // A pointer went down during the latest process call.
  bool pointer_pressed() const;
  // Anything went down during the latest process call: a button, any key of
  // the keyboard, or a pointer.
  bool anything_pressed() const;
  // The mouse moved (or went down) during the latest process call.
  bool mouse_moved() const;
  // Queues a logical button going down or up as an event of its own, for
  // controls that are not keys or controller buttons (a page's on-screen
  // buttons): process() presses or releases it in turn with the others.
  // Numbers that are no button are ignored. Whether SDL queued it.
  static bool push_button(int button, bool down);
  // Queues whether the page shows buttons of its own for fingers, and among
  // them one for full screen, so that a player using them reads their names
  // rather than the keys' (and none for a full screen the browser refuses).
  // Whether SDL queued it.
  static bool push_touch_buttons(bool shown, bool full_screen);
  // Queues a logical button going down or up for a control that a screen
  // draws for the mouse and that the mouse clicked: as push_button, but the
  // mouse stays the device in use. Whether SDL queued it.
  static bool push_mouse_button(Button button, bool down);
  void button_event(const SDL_Event& event);
  // The logical screen's size, which a finger's position, given by SDL as a
  // fraction of the screen, is measured in.
  void set_pointer_area(int width, int height);
  void pointer(const SDL_Event& event);
  void mouse_button(const SDL_Event& event);
  Button keybind(SDL_Scancode key) const;
  Button padbind(SDL_GameControllerButton button) const;

  // The keyboard until a controller's button or stick presses a button, a
  // finger goes down or the page says it shows its buttons for fingers, and
  // back to the keyboard at the next key.
  Device device() const;
  // The page shows buttons of its own for fingers, and among them one for
  // full screen (a browser may refuse one).
  bool touch_buttons_shown() const;
  bool touch_full_screen_shown() const;

  // The keys and the controller buttons bound to the button, from the lowest
  // code up; none when nothing is bound to it.
  std::vector<SDL_Scancode> keys_of(Button button) const;
  std::vector<SDL_GameControllerButton> pads_of(Button button) const;
  // What the player's keyboard prints on the key at that place ("Space",
  // "Z"), by the layout set.
  std::string key_name(SDL_Scancode key) const;
  // What the controller used last prints on that button ("B", "Circle",
  // "Back").
  std::string pad_name(SDL_GameControllerButton button) const;
  // Keys are named as the layout prints them at their places; the system's
  // layout unless told otherwise.
  void set_key_layout(KeyNames::Layout layout);

  // Binding to Button::None disables the key or controller button.
  void bind_key(SDL_Scancode key, Button button);
  void bind_pad(SDL_GameControllerButton pad_button, Button button);
  void bind_axis(int axis, Button negative, Button positive);
  void bind_mouse(int mouse_button, Button button);

  void begin_editing();
  void end_editing();
  bool editing() const;
  void text_input(const std::string& text);
  std::string get_string() const;

 private:
  static constexpr int kAxisCount = 64;
  static constexpr int kDeadZone = 16000;

  ButtonSet held_;
  ButtonSet pressed_;
  ButtonSet released_;

  void add_pointer(Pointer::Kind kind, int id, float x, float y);

  bool editing_ = false;
  std::string text;
  bool key_pressed_ = false;
  bool mouse_moved_ = false;
  std::vector<Pointer> pointer_events_;
  int pointer_area_width_ = 1;
  int pointer_area_height_ = 1;
  std::array<int, kAxisCount> axis_states{};
  KeyBinds key_binds;
  PadBinds pad_binds;
  AxisBinds axis_binds;
  MouseBinds mouse_binds;
  KeyNames::Layout key_layout_ = KeyNames::SystemLayout;
  Device device_ = Device::Keyboard;
  bool touch_buttons_ = false;
  bool touch_full_screen_ = false;
  // The controllers this Input opened, by SDL's instance id. SDL closes any
  // still open when it shuts down.
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
  SDL_GameControllerType controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
};
