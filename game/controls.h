#pragma once

#include <string>
#include <vector>

class Input;

namespace talmeth {

// The controls a new player needs, worded with the keys or the controller
// buttons the player is using, short enough for the screens' fonts.
struct Controls {
  std::string move;         // "Arrows: move"
  std::string shift_hold;   // "Hold Space +"
  std::string shift_press;  // "Arrows: shift"
  std::string shift_latch;  // "Shift, then Arrows: shift"
  std::string hint;         // "V: hint"
  std::string undo;         // "X: undo"
  std::string redo;         // "C: redo"
  std::string reset;        // "Tab: reset lock"
  std::string full_screen;  // "F: full screen", empty where there is none

  // Worded for the device the input was last driven from.
  static Controls Of(const Input& input);
  // The keyboard's words, before the player has pressed anything.
  static Controls OfKeyboard();

  // One control per line, the shift on one line; none that is empty.
  std::vector<std::string> Lines() const;
  // The shift split over two lines, for the place above the first gate's
  // lock, which holds six lines only: hint and redo are left out there.
  std::vector<std::string> NarrowLines() const;
};

}  // namespace talmeth
