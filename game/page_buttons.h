#pragma once

#include "framework/input.h"

namespace talmeth {

// The web page's own buttons for fingers (web/index.html): they press the
// game's buttons through the functions the page build exports, and show
// what the game keeps held. Where there is no page, nothing.
class PageButtons {
 public:
  // Tells the page whether the game keeps BUTTON down of its own accord (a
  // press that latches until the next), so that the page's button for it
  // shows held the while.
  static void ShowLatched(Input::Button button, bool latched);
};

}  // namespace talmeth
