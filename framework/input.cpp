/*
 * Turns SDL's queued events into logical buttons and pointer events. Each process() call empties
 * the per-frame state, then hands the events one by one to handlers that look their codes up in
 * the binding tables and end in press() or release(); the query methods read the resulting sets
 * until the next call. Buttons pushed by on-screen controls travel through SDL's queue too, as
 * user events, so they keep their order among the real ones. The handlers also note the device and
 * the controller model last used, and pad_name() picks its label by that model. init() comes
 * before the first process().
 */
#include "framework/input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/controllerdb.h"

const Input::KeyBinds Input::kDefaultKeyBinds = {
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

// The logical face buttons are named by position (A right, B bottom, X top,
// Y left), SDL's by a layout with A at the bottom, so the labels cross.
const Input::PadBinds Input::kDefaultPadBinds = {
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

// The triggers stay unbound.
const Input::AxisBinds Input::kDefaultAxisBinds = {
    {SDL_CONTROLLER_AXIS_LEFTX, {Button::Left, Button::Right}},
    {SDL_CONTROLLER_AXIS_LEFTY, {Button::Up, Button::Down}},
    {SDL_CONTROLLER_AXIS_RIGHTX, {Button::Left, Button::Right}},
    {SDL_CONTROLLER_AXIS_RIGHTY, {Button::Up, Button::Down}},
};

// The left button points (pointer_events); the right one is a button.
const Input::MouseBinds Input::kDefaultMouseBinds = {
    {SDL_BUTTON_RIGHT, Button::B},
};

namespace {

// A code missing from the table gives None, which press() and release() ignore, so the handlers
// need no check of their own.
template <typename Binds>
Input::Button lookup(const Binds& binds, const int code) {
  const auto found = binds.find(code);
  return found == binds.end() ? Input::Button::None : found->second;
}

// The codes bound to the button, from the lowest up.
template <typename Code, typename Binds>
std::vector<Code> bound_to(const Binds& binds, const Input::Button button) {
  std::vector<Code> codes;
  for (const auto& [code, bound] : binds) {
    if (bound == button) codes.push_back(static_cast<Code>(code));
  }
  // An unordered_map has no fixed order; sorting keeps the answer the same from run to run.
  // Button::A by default gives Z (29), Space (44), keypad 2 (90).
  std::sort(codes.begin(), codes.end());
  return codes;
}

struct Label {
  SDL_GameControllerButton button;
  const char* text;
};

// The names most controllers print on their buttons.
constexpr std::array<Label, 12> kCommonLabels = {{
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
}};

// Back is left out because it differs by model, and the D-pad because the common names fit it.
constexpr std::array<Label, 7> kPlayStationLabels = {{
    {SDL_CONTROLLER_BUTTON_A, "Cross"},
    {SDL_CONTROLLER_BUTTON_B, "Circle"},
    {SDL_CONTROLLER_BUTTON_X, "Square"},
    {SDL_CONTROLLER_BUTTON_Y, "Triangle"},
    {SDL_CONTROLLER_BUTTON_START, "Options"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "L1"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "R1"},
}};

// Each PlayStation names its Back button anew.
constexpr std::array<Label, 2> kPs3Labels = {{
    {SDL_CONTROLLER_BUTTON_BACK, "Select"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
}};
// Start is not listed, so on this model it falls through to the family's "Options"; the PS3 table
// overrides that with "Start".
constexpr std::array<Label, 1> kPs4Labels = {{{SDL_CONTROLLER_BUTTON_BACK, "Share"}}};
constexpr std::array<Label, 1> kPs5Labels = {{{SDL_CONTROLLER_BUTTON_BACK, "Create"}}};

// Nintendo's face buttons reach SDL by their labels, so only the others
// differ from the common names.
constexpr std::array<Label, 4> kNintendoLabels = {{
    {SDL_CONTROLLER_BUTTON_BACK, "-"},
    {SDL_CONTROLLER_BUTTON_START, "+"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "L"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "R"},
}};

// Null means the table has no entry for the button, which sends pad_label() on to its next source.
template <std::size_t N>
const char* find_label(const std::array<Label, N>& labels, const SDL_GameControllerButton button) {
  for (const Label& label : labels) {
    if (label.button == button) return label.text;
  }
  return nullptr;
}

// The model's own name first, then its family's, then the common one.
const char* model_label(const SDL_GameControllerType type, const SDL_GameControllerButton button) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_PS3:
      return find_label(kPs3Labels, button);
    case SDL_CONTROLLER_TYPE_PS4:
      return find_label(kPs4Labels, button);
    case SDL_CONTROLLER_TYPE_PS5:
      return find_label(kPs5Labels, button);
    default:
      return nullptr;
  }
}

const char* family_label(const SDL_GameControllerType type, const SDL_GameControllerButton button) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return find_label(kPlayStationLabels, button);
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return find_label(kNintendoLabels, button);
    default:
      return nullptr;
  }
}

// The four sources stand in order of preference and the first that is not null wins. On a PS4
// controller Back gives "Share" from the model, A gives "Cross" from the family and D-pad up the
// common name; a stick click, which is in none of the tables, gets SDL's own string.
std::string pad_label(const SDL_GameControllerType type, const SDL_GameControllerButton button) {
  for (const char* label :
       {model_label(type, button), family_label(type, button), find_label(kCommonLabels, button),
        SDL_GameControllerGetStringForButton(button)}) {
    if (label != nullptr) return label;
  }
  // Reached when SDL has no string for the button either, as for an invalid number.
  return {};
}

// SDL finds only controllers that are open, so an id closed meanwhile gives UNKNOWN and with it
// the common labels.
SDL_GameControllerType type_of_controller(const SDL_JoystickID id) {
  SDL_GameController* const controller = SDL_GameControllerFromInstanceID(id);
  return controller == nullptr ? SDL_CONTROLLER_TYPE_UNKNOWN
                               : SDL_GameControllerGetType(controller);
}

}  // namespace

// The tables are copied, so the bind methods change this object alone. The defaults are built at
// program start: an Input with static storage in another source file could be constructed before
// them.
Input::Input()
    : key_binds(kDefaultKeyBinds),
      pad_binds(kDefaultPadBinds),
      axis_binds(kDefaultAxisBinds),
      mouse_binds(kDefaultMouseBinds) {}

void Input::init() {
  // The mappings have to come first: SDL counts a joystick as a game controller only when it has a
  // mapping for it, and process_controllers() skips the rest.
  ControllerDB::AddMappings();
  process_controllers();
  axis_states.fill(0);
}

bool Input::process() {
  // Only what belongs to a single frame is emptied. held_ carries over, since a key kept down
  // sends no new press. A button that goes down and up within one call ends in both pressed_ and
  // released_, but not in held_.
  pressed_.clear();
  released_.clear();
  key_pressed_ = false;
  mouse_moved_ = false;
  pointer_events_.clear();

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
        // The system repeats the key-down event while a key is kept down. Letting repeats through
        // would make pressed() true again and again for one stroke.
        if (event.key.repeat == 0) {
          key_pressed_ = true;
          key_down(event);
        }
        break;
      case SDL_KEYUP:
        key_up(event);
        break;
      case SDL_TEXTEDITING:
        // Text still being composed, as with an input method; each such event replaces the one
        // before.
        text = event.edit.text;
        break;
      case SDL_TEXTINPUT:
        text = event.text.text;
        // The first committed text ends the edit. It stays in text for get_string() until
        // something replaces or clears it.
        end_editing();
        break;
      case SDL_CONTROLLERAXISMOTION:
        pad_axis(event);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        pad_down(event);
        break;
      case SDL_CONTROLLERBUTTONUP:
        pad_up(event);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // The event names a device index, not an instance id, so the whole list is scanned again;
        // controllers already open are skipped.
        process_controllers();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        controller_removed(event);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        pointer(event);
        break;
      case SDL_USEREVENT:
        button_event(event);
        break;
      case SDL_WINDOWEVENT:
        // Whatever was pressed on the window is not released there now.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // A focus event has no position, so 0, 0 merely fills the fields.
          add_pointer(Pointer::Kind::Cancel, kMouseId, 0, 0);
        }
        break;
      default:
        break;
    }
  }
  return true;
}

void Input::pointer(const SDL_Event& event) {
  using Kind = Pointer::Kind;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // A touch is told as a finger already.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse_moved_ = true;
      add_pointer(Kind::Move, kMouseId, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // This must come before mouse_button(), or a tap that SDL repeats as a mouse click would
      // turn the device in use from Touch to Mouse.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      // Every mouse button goes through the bindings, the left one included; only the left goes on
      // to become a pointer event as well.
      mouse_button(event);
      if (event.button.button != SDL_BUTTON_LEFT) return;
      mouse_moved_ = true;
      add_pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release, kMouseId,
                  static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      return;
    default:
      break;
  }
  // The mouse is told as the mouse already.
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  // Only a finger going down claims the device. One that merely moves or lifts after a key was
  // pressed leaves the keyboard in use.
  if (event.type == SDL_FINGERDOWN) device_ = Device::Touch;
  const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Press
                    : event.type == SDL_FINGERUP ? Kind::Release
                                                 : Kind::Move;
  // Finger numbers start anywhere; 0 stays the mouse's.
  const int id = static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF) + 1;
  // SDL gives a finger's place as a fraction of the window: 0.5 on an area 320 wide becomes 160.
  // Until set_pointer_area() is called the area is 1 by 1 and the fraction passes unchanged.
  add_pointer(kind, id, event.tfinger.x * static_cast<float>(pointer_area_width_),
              event.tfinger.y * static_cast<float>(pointer_area_height_));
}

// Where the page shows its buttons for fingers, those stay the ones named,
// whatever a mouse does beside them.
void Input::mouse_button(const SDL_Event& event) {
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (down && !touch_buttons_) device_ = Device::Mouse;
  // A button without a binding gives None and presses nothing, though its going down has already
  // made the mouse the device in use.
  const Button button = lookup(mouse_binds, event.button.button);
  if (down) {
    press(button);
  } else {
    release(button);
  }
}

namespace {

// Marks the user events that carry a logical button, among any others, the
// ones a screen's controls for the mouse push, and those that tell whether
// the page shows its buttons for fingers.
constexpr Sint32 kButtonEventCode = 0x544C4D42;
constexpr Sint32 kMouseButtonEventCode = 0x544C4D4D;
constexpr Sint32 kTouchButtonsEventCode = 0x544C4D54;

// Takes a plain number because push_button() is given one. 1 to 12 and 17 pass; 0 (None) and the
// gap 13 to 16 do not, so a number that passes can be cast to Button. The range test relies on Up
// to R staying consecutive in the enum.
bool is_button(int number) {
  return (number >= static_cast<int>(Input::Button::Up) &&
          number <= static_cast<int>(Input::Button::R)) ||
         number == static_cast<int>(Input::Button::FullScreen);
}

}  // namespace

namespace {

bool push_button_event(const Sint32 code, const int button, const bool down) {
  if (!is_button(button)) return false;
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = code;
  // The number itself is stored in the pointer field. It points at nothing, so it must not be
  // dereferenced and there is nothing to free.
  event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(button));
  event.user.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(down ? 1 : 0));
  // SDL_PushEvent returns 1 when queued, 0 when an event filter dropped the event and a negative
  // number on failure; the last two both count as false.
  return SDL_PushEvent(&event) == 1;
}

}  // namespace

bool Input::push_button(int button, bool down) {
  return push_button_event(kButtonEventCode, button, down);
}

bool Input::push_mouse_button(const Button button, const bool down) {
  return push_button_event(kMouseButtonEventCode, static_cast<int>(button), down);
}

// Does not go through push_button_event(), whose is_button() check would refuse a data1 of 0, here
// the flag for buttons that are not shown.
bool Input::push_touch_buttons(const bool shown, const bool full_screen) {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = kTouchButtonsEventCode;
  event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(shown ? 1 : 0));
  event.user.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(full_screen ? 1 : 0));
  return SDL_PushEvent(&event) == 1;
}

void Input::button_event(const SDL_Event& event) {
  if (event.user.code == kTouchButtonsEventCode) {
    touch_buttons_ = event.user.data1 != nullptr;
    touch_full_screen_ = event.user.data2 != nullptr;
    // A page shows them where a finger is the main pointer: it is the
    // player's device before anything is touched, so that the first screen
    // speaks of taps, until a key or a controller says otherwise.
    if (touch_buttons_) device_ = Device::Touch;
    return;
  }
  // Other code may use SDL_USEREVENT for its own ends, so events with a foreign code are left
  // alone.
  if (event.user.code != kButtonEventCode && event.user.code != kMouseButtonEventCode) return;
  const auto number = static_cast<int>(reinterpret_cast<std::intptr_t>(event.user.data1));
  // Checked again on arrival, because an event with the same code could have been queued without
  // going through the push methods.
  if (!is_button(number)) return;
  const auto button = static_cast<Button>(number);
  // Only the page's buttons for fingers and the screens' for the mouse push
  // buttons.
  device_ = event.user.code == kButtonEventCode ? Device::Touch : Device::Mouse;
  if (event.user.data2 != nullptr) {
    press(button);
  } else {
    release(button);
  }
}

void Input::add_pointer(Pointer::Kind kind, int id, float x, float y) {
  pointer_events_.push_back({kind, id, x, y});
}

// This refers to the live list, which the next process() empties and refills; copy whatever has to
// outlast the frame.
const std::vector<Input::Pointer>& Input::pointer_events() const { return pointer_events_; }

bool Input::pointer_pressed() const {
  for (const Pointer& event : pointer_events_) {
    if (event.kind == Pointer::Kind::Press) return true;
  }
  return false;
}

bool Input::mouse_moved() const { return mouse_moved_; }

// The three tests overlap but none covers the others: any_pressed() sees controllers, sticks and
// pushed buttons, any_key_pressed() adds keys without a binding, and pointer_pressed() adds the
// left mouse button and fingers.
bool Input::anything_pressed() const {
  return any_pressed() || any_key_pressed() || pointer_pressed();
}

bool Input::any_key_pressed() const { return key_pressed_; }

void Input::set_pointer_area(int width, int height) {
  pointer_area_width_ = width;
  pointer_area_height_ = height;
}

// Opening a controller that is open already would only count up SDL's
// references to it, one more on every plug of any controller, and none of
// them would ever be given back.
void Input::process_controllers() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (!SDL_IsGameController(index)) continue;
    // The index is only a place in SDL's current list and can shift when devices come and go. The
    // instance id stays with the device while it is connected, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (controllers_.count(id) != 0) continue;
    SDL_GameController* const controller = SDL_GameControllerOpen(index);
    // One that fails to open is not recorded, so the next scan tries it again.
    if (controller != nullptr) controllers_[id] = controller;
  }
}

void Input::controller_removed(const SDL_Event& event) {
  const auto found = controllers_.find(event.cdevice.which);
  // A removed device that was never opened here has nothing to close.
  if (found == controllers_.end()) return;
  SDL_GameControllerClose(found->second);
  controllers_.erase(found);
}

// Any key makes the keyboard the device in use, even one bound to nothing.
void Input::key_down(const SDL_Event& event) {
  device_ = Device::Keyboard;
  press(lookup(key_binds, event.key.keysym.scancode));
}

void Input::key_up(const SDL_Event& event) {
  release(lookup(key_binds, event.key.keysym.scancode));
}

void Input::pad_down(const SDL_Event& event) {
  device_ = Device::Controller;
  // Remembered so that pad_name() uses the labels of the controller in the player's hands when
  // several are connected.
  controller_type = type_of_controller(event.cbutton.which);
  press(lookup(pad_binds, event.cbutton.button));
}

void Input::pad_up(const SDL_Event& event) { release(lookup(pad_binds, event.cbutton.button)); }

void Input::pad_axis(const SDL_Event& event) {
  const int axis = event.caxis.axis;
  // Keeps the index within axis_states, which has kAxisCount entries.
  if (axis < 0 || axis >= kAxisCount) return;

  const int value = event.caxis.value;
  // Reduces the position to -1, 0 or 1. Both limits belong to the dead zone: 16000 gives 0, 16001
  // gives 1 and -20000 gives -1.
  const int next = value < -kDeadZone ? -1 : (value > kDeadZone ? 1 : 0);

  const auto binding = axis_binds.find(axis);
  if (binding == axis_binds.end()) return;

  int& state = axis_states[axis];
  // A moving stick sends a stream of values. Only a change of side is an edge: 17000 followed by
  // 18000 presses once.
  if (next == state) return;

  const Button negative = binding->second.first;
  const Button positive = binding->second.second;
  // A stick swung across the centre within one frame lets go of one side and
  // takes the other; the order of the two edges is part of the contract.
  if (next != 0) {
    // A stick resting just outside the dead zone sends nothing more, so a
    // stick counts as in use only when it pushes a button.
    device_ = Device::Controller;
    controller_type = type_of_controller(event.caxis.which);
  }
  // Example: with the state at 1 on the left stick's X axis, a value of -20000 presses Left, then
  // releases Right, and the state becomes -1.
  if (next < 0) {
    press(negative);
    if (state > 0) release(positive);
  } else if (next > 0) {
    if (state < 0) release(negative);
    press(positive);
  } else {
    // Back at the centre. The state cannot be 0 here, as an unchanged position has already
    // returned, so its sign tells which side to let go.
    release(state < 0 ? negative : positive);
  }
  // Stored last, because the branches above need the old side to know what to release.
  state = next;
}

// Keys, controllers, sticks, the mouse and pushed buttons all meet here. Turning None away keeps
// it out of the sets, so any_pressed() is not set off by an unbound code.
void Input::press(const Button button) {
  if (button == Button::None) return;
  pressed_.insert(button);
  held_.insert(button);
}

void Input::release(const Button button) {
  if (button == Button::None) return;
  // Leaves pressed_ alone, so a tap shorter than a frame is still seen by pressed().
  released_.insert(button);
  held_.erase(button);
}

bool Input::held(const Button button) const { return held_.count(button) > 0; }

bool Input::pressed(const Button button) const { return pressed_.count(button) > 0; }

bool Input::released(const Button button) const { return released_.count(button) > 0; }

bool Input::any_pressed() const { return !pressed_.empty(); }

// The order is that of an unordered set, not the order in which the buttons went down.
std::vector<Input::Button> Input::all_pressed() const {
  return std::vector<Button>(pressed_.begin(), pressed_.end());
}

Input::Button Input::keybind(const SDL_Scancode key) const { return lookup(key_binds, key); }

Input::Button Input::padbind(const SDL_GameControllerButton button) const {
  return lookup(pad_binds, button);
}

Input::Device Input::device() const { return device_; }

bool Input::touch_buttons_shown() const { return touch_buttons_; }

bool Input::touch_full_screen_shown() const { return touch_full_screen_; }

std::vector<SDL_Scancode> Input::keys_of(const Button button) const {
  return bound_to<SDL_Scancode>(key_binds, button);
}

std::vector<SDL_GameControllerButton> Input::pads_of(const Button button) const {
  return bound_to<SDL_GameControllerButton>(pad_binds, button);
}

std::string Input::key_name(const SDL_Scancode key) const {
  return KeyNames::Name(key, key_layout_);
}

// Until a controller is first used its type is UNKNOWN and the common names apply: SDL's A button
// reads "A", and "Cross" once a PS4 controller has pressed something.
std::string Input::pad_name(const SDL_GameControllerButton button) const {
  return pad_label(controller_type, button);
}

// An empty function is allowed: KeyNames::Name() then falls back to SDL's scancode names.
void Input::set_key_layout(KeyNames::Layout layout) { key_layout_ = std::move(layout); }

// Replaces the key's earlier binding, while other keys bound to the same button keep theirs.
// key_up() looks the key up afresh, so a change also affects a key that is already down.
void Input::bind_key(const SDL_Scancode key, const Button button) { key_binds[key] = button; }

void Input::bind_pad(const SDL_GameControllerButton pad_button, const Button button) {
  pad_binds[pad_button] = button;
}

void Input::bind_axis(const int axis, const Button negative, const Button positive) {
  axis_binds[axis] = {negative, positive};
}

// Binding the left button adds a logical button to its pointer events; it does not replace them.
void Input::bind_mouse(const int mouse_button, const Button button) {
  mouse_binds[mouse_button] = button;
}

void Input::begin_editing() {
  editing_ = true;
  // Cleared so that get_string() does not return the previous edit's text.
  text.clear();
  SDL_StartTextInput();
}

// Called by process() on committed text as well as from outside; the text itself is kept.
void Input::end_editing() {
  editing_ = false;
  SDL_StopTextInput();
}

bool Input::editing() const { return editing_; }

// Sets the text directly, without starting or ending an edit.
void Input::text_input(const std::string& value) { text = value; }

std::string Input::get_string() const { return text; }
