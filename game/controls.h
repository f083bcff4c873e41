#pragma once

#include <string>
#include <vector>

#include "framework/input.h"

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
  // What the player calls the button on the device in use: a key ("Space",
  // "Tab"), a controller button as the controller is labelled ("B",
  // "Circle", "Back"), or the page's own button for fingers ("Undo"); a key
  // when the device has no button for it (a finger where the page shows no
  // buttons, too), and empty when nothing is bound to it or the page shows
  // no button for it.
  static std::string ButtonName(const Input& input, Input::Button button);
  // The four directions together: "Arrows", "D-pad" or the page's "Pad"
  // when those drive them, else the names of the keys or buttons joined
  // ("W/A/S/D").
  static std::string DirectionsName(const Input& input);
  // The keyboard's words, before the player has pressed anything.
  static Controls OfKeyboard();

  // One control per line, the shift on one line; none that is empty.
  std::vector<std::string> Lines() const;
  // The shift split over two lines, for the place above the first gate's
  // lock, which holds six lines only: hint and redo are left out there.
  std::vector<std::string> NarrowLines() const;
};

}  // namespace talmeth
