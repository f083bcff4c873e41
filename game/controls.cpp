/*
 * Turns an input's button and direction names into short control texts, then arranges them as a
 * full or a narrow list.
 */
#include "game/controls.h"

#include "framework/input.h"

namespace talmeth {

Controls Controls::Of(const Input& input) {
  using Button = Input::Button;
  const std::string directions = input.directions_name();
  // Filled by position: the order must match the fields in the header, and as all are strings, a
  // swap would still compile.
  return Controls{directions + ": move",
                  "Hold " + input.button_name(Button::A) + " +",
                  directions + ": shift",
                  input.button_name(Button::L) + ", then " + directions + ": shift",
                  input.button_name(Button::Y) + ": hint",
                  input.button_name(Button::B) + ": undo",
                  input.button_name(Button::X) + ": redo",
                  input.button_name(Button::Select) + ": reset lock",
                  input.button_name(Button::FullScreen) + ": full screen"};
}

Controls Controls::OfKeyboard() { return Of(Input()); }

std::vector<std::string> Controls::Lines() const {
  return {move, shift_hold + " " + shift_press, shift_latch, hint, undo, redo, reset, full_screen};
}

std::vector<std::string> Controls::NarrowLines() const {
  // The latched shift is left out as well, which keeps this to six entries.
  return {move, shift_hold, shift_press, undo, reset, full_screen};
}

}  // namespace talmeth
