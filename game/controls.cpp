#include "game/controls.h"

#include <algorithm>
#include <array>

#include "game/mouse_controls.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using Button = Input::Button;

// The first gate writes its controls across the board, a line a row: longer
// lines would run over the board's frame.
constexpr std::size_t kBoardChars = layout::kBoardRows * layout::kCellSize / layout::kFontWidth;

// The control worded as it is everywhere, or in fewer words where a long
// button name ("Create", "Reset") would make it too wide for the board.
std::string Fitted(const std::string& name, const std::string& words,
                   const std::string& short_words) {
  const std::string control = name + ": " + words;
  return control.size() <= kBoardChars ? control : name + ": " + short_words;
}

// A control for the mouse worded by the label of its plate.
std::string ByPlate(const Button button, const std::string& words, const std::string& short_words) {
  for (const MouseControls::Control& control : MouseControls::kControls) {
    if (control.button == button) return Fitted(control.label, words, short_words);
  }
  return {};
}

// When several keys drive one button, these are named before the others, as
// a player would look for them; after them the lowest code is named.
constexpr std::array<SDL_Scancode, 11> kNamedFirst = {
    SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,    SDL_SCANCODE_X,    SDL_SCANCODE_C,
    SDL_SCANCODE_V,     SDL_SCANCODE_RETURN, SDL_SCANCODE_F,    SDL_SCANCODE_UP,
    SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT};

int KeyRank(const SDL_Scancode key) {
  const auto* const found = std::find(kNamedFirst.begin(), kNamedFirst.end(), key);
  return found == kNamedFirst.end() ? SDL_NUM_SCANCODES + key
                                    : static_cast<int>(found - kNamedFirst.begin());
}

// The page's buttons for fingers, by the labels they carry in web/index.html.
struct PageLabel {
  Button button;
  const char* text;
};
constexpr std::array<PageLabel, 7> kPageLabels = {{
    {Button::L, "Shift"},
    {Button::R, "Shift"},
    {Button::B, "Undo"},
    {Button::X, "Redo"},
    {Button::Y, "Hint"},
    {Button::Select, "Reset"},
    {Button::FullScreen, "Full"},
}};

// The four directions in order, with the keys and the controller's buttons
// that have one name for all four.
constexpr std::array<Button, 4> kDirections = {Button::Up, Button::Down, Button::Left,
                                               Button::Right};
constexpr std::array<SDL_Scancode, 4> kArrows = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
                                                 SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};
constexpr std::array<SDL_GameControllerButton, 4> kDpad = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// Each of the codes drives its direction, as the binding tells.
template <typename Code, typename Binding>
bool DriveTheDirections(const std::array<Code, 4>& codes, const Binding& binding) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (binding(codes[i]) != kDirections[i]) return false;
  }
  return true;
}

// The key a player would look for among those bound to the button; empty
// when none is.
std::string KeyName(const Input& input, const Button button) {
  const std::vector<SDL_Scancode> keys = input.keys_of(button);
  if (keys.empty()) return {};
  return input.key_name(*std::min_element(
      keys.begin(), keys.end(),
      [](const SDL_Scancode a, const SDL_Scancode b) { return KeyRank(a) < KeyRank(b); }));
}

// The controller's button of the lowest code bound to the button.
std::string PadName(const Input& input, const Button button) {
  const std::vector<SDL_GameControllerButton> pads = input.pads_of(button);
  return pads.empty() ? std::string() : input.pad_name(pads.front());
}

bool NamesPageButtons(const Input& input) {
  return input.device() == Input::Device::Touch && input.touch_buttons_shown();
}

// The lines without those left empty.
std::vector<std::string> Shown(std::vector<std::string> lines) {
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

}  // namespace

Controls Controls::Of(const Input& input) {
  const std::string directions = DirectionsName(input);
  const auto name = [&input](const Button button) { return ButtonName(input, button); };
  Controls controls{directions + ": move",
                    "Hold " + name(Button::A) + " +",
                    directions + ": shift",
                    name(Button::L) + ", then " + directions + ": shift",
                    name(Button::Y) + ": hint",
                    name(Button::B) + ": undo",
                    name(Button::X) + ": redo",
                    Fitted(name(Button::Select), "reset lock", "undo all"),
                    Fitted(name(Button::FullScreen), "full screen", "fullscreen")};
  // No line for a full screen that the page's buttons cannot ask for.
  if (name(Button::FullScreen).empty()) controls.full_screen.clear();
  // A finger moves the cursor and shifts on the lock itself.
  if (input.device() == Input::Device::Touch) {
    controls.move = "Tap a cell: move";
    controls.shift_hold = "Swipe a line";
    controls.shift_press = "to shift it";
  }
  // The mouse drags on the lock like a finger, undoes with its right button
  // and clicks the screen's plates for the rest.
  if (input.device() == Input::Device::Mouse) {
    controls.move = "Click cell: move";
    controls.shift_hold = "Drag a line";
    controls.shift_press = "to shift it";
    controls.shift_latch.clear();
    controls.hint = ByPlate(Button::Y, "hint", "hint");
    controls.undo = "R-click: undo";
    controls.redo = ByPlate(Button::X, "redo", "redo");
    controls.reset = ByPlate(Button::Select, "reset lock", "undo all");
    controls.full_screen = ByPlate(Button::FullScreen, "full screen", "fullscreen");
  }
  return controls;
}

Controls Controls::OfKeyboard() { return Of(Input()); }

std::string Controls::ButtonName(const Input& input, const Button button) {
  if (NamesPageButtons(input)) {
    if (button == Button::FullScreen && !input.touch_full_screen_shown()) return {};
    for (const PageLabel& label : kPageLabels) {
      if (label.button == button) return label.text;
    }
  }
  const std::string pad =
      input.device() == Input::Device::Controller ? PadName(input, button) : std::string();
  return pad.empty() ? KeyName(input, button) : pad;
}

std::string Controls::DirectionsName(const Input& input) {
  if (NamesPageButtons(input)) return "Pad";
  // A finger without the page's buttons moves by the keys.
  const bool keyboard = input.device() != Input::Device::Controller;
  if (keyboard ? DriveTheDirections(kArrows,
                                    [&input](const SDL_Scancode key) { return input.keybind(key); })
               : DriveTheDirections(kDpad, [&input](const SDL_GameControllerButton pad) {
                   return input.padbind(pad);
                 })) {
    return keyboard ? "Arrows" : "D-pad";
  }
  std::string names;
  for (const Button button : {Button::Up, Button::Left, Button::Down, Button::Right}) {
    names += (names.empty() ? "" : "/") + ButtonName(input, button);
  }
  return names;
}

std::vector<std::string> Controls::Lines() const {
  return Shown(
      {move, shift_hold + " " + shift_press, shift_latch, hint, undo, redo, reset, full_screen});
}

std::vector<std::string> Controls::NarrowLines() const {
  return Shown({move, shift_hold, shift_press, undo, reset, full_screen});
}

}  // namespace talmeth
