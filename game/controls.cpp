#include "game/controls.h"

#include <algorithm>

#include "framework/input.h"
#include "game/mouse_controls.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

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
std::string ByPlate(const Input::Button button, const std::string& words,
                    const std::string& short_words) {
  for (const MouseControls::Control& control : MouseControls::kControls) {
    if (control.button == button) return Fitted(control.label, words, short_words);
  }
  return {};
}

// The lines without those left empty.
std::vector<std::string> Shown(std::vector<std::string> lines) {
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

}  // namespace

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
                    Fitted(input.button_name(Button::Select), "reset lock", "undo all"),
                    Fitted(input.button_name(Button::FullScreen), "full screen", "fullscreen")};
  // No line for a full screen that the page's buttons cannot ask for.
  if (input.button_name(Button::FullScreen).empty()) controls.full_screen.clear();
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

std::vector<std::string> Controls::Lines() const {
  return Shown(
      {move, shift_hold + " " + shift_press, shift_latch, hint, undo, redo, reset, full_screen});
}

std::vector<std::string> Controls::NarrowLines() const {
  return Shown({move, shift_hold, shift_press, undo, reset, full_screen});
}

}  // namespace talmeth
