#include "game/controls.h"

#include <algorithm>

#include "framework/input.h"

namespace talmeth {

Controls Controls::Of(const Input& input) {
  using Button = Input::Button;
  const std::string directions = input.directions_name();
  Controls controls{directions + ": move",
                    "Hold " + input.button_name(Button::A) + " +",
                    directions + ": shift",
                    input.button_name(Button::L) + ", then " + directions + ": shift",
                    input.button_name(Button::Y) + ": hint",
                    input.button_name(Button::B) + ": undo",
                    input.button_name(Button::X) + ": redo",
                    input.button_name(Button::Select) + ": reset lock",
                    input.button_name(Button::FullScreen) + ": full screen"};
  // No line for a full screen that the page's buttons cannot ask for.
  if (input.button_name(Button::FullScreen).empty()) controls.full_screen.clear();
  // A finger moves the cursor and shifts on the lock itself.
  if (input.device() == Input::Device::Touch) {
    controls.move = "Tap a cell: move";
    controls.shift_hold = "Swipe a line";
    controls.shift_press = "to shift it";
  }
  return controls;
}

Controls Controls::OfKeyboard() { return Of(Input()); }

namespace {

std::vector<std::string> Shown(std::vector<std::string> lines) {
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

}  // namespace

std::vector<std::string> Controls::Lines() const {
  return Shown(
      {move, shift_hold + " " + shift_press, shift_latch, hint, undo, redo, reset, full_screen});
}

std::vector<std::string> Controls::NarrowLines() const {
  return Shown({move, shift_hold, shift_press, undo, reset, full_screen});
}

}  // namespace talmeth
