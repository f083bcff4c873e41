#pragma once

#include <array>

#include "framework/input.h"

class Graphics;
class Text;

namespace talmeth {

// The puzzle screen's controls for a player with a mouse: small plates on
// the casing for undo, redo, hint, reset and full screen. They are shown
// once the mouse has been used and go again when a key, a controller or a
// finger is. A click on one holds its logical button down, through the
// input's own events, until the mouse button is let go: the screens and the
// loop see it as they see the key bound to it.
class MouseControls {
 public:
  struct Control {
    Input::Button button;
    const char* label;
    int x;
    int y;
  };
  static const std::array<Control, 5> kControls;

  // The control whose plate holds the logical pixel (x, y), if any.
  static const Control* At(float x, float y);

  // Follows the mouse through one step's input: a press on a shown control
  // pushes its button down, the release (wherever it happens) or a cancel
  // pushes it up again.
  void Follow(const Input& input);
  bool shown() const { return shown_; }
  // The button of the control held down, None when there is none.
  Input::Button held() const { return held_; }
  // The controls, while they are shown, the one held down lit and its label
  // pressed in.
  void Draw(Graphics& graphics, const Text& text) const;

 private:
  void Let();

  bool shown_ = false;
  Input::Button held_ = Input::Button::None;
};

}  // namespace talmeth
