#include <emscripten.h>

#include "game/page_buttons.h"

// The page's own controls on a touch screen press the same logical buttons
// as the keys: the page calls this with a button's number and whether it
// went down (1) or up (0). Numbers that are no button change nothing. It
// stands in the unit of PageButtons, which the puzzle screen calls, so that
// the linker never leaves it out of the page.
extern "C" EMSCRIPTEN_KEEPALIVE int talmeth_button(int button, int down) {
  return Input::push_button(button, down != 0) ? 1 : 0;
}

// The page calls this with shown 1 when it shows its buttons for fingers,
// and 0 when it hides them (a tablet given a mouse, say); full_screen 1 when
// they hold one for full screen, which a browser may not allow.
extern "C" EMSCRIPTEN_KEEPALIVE int talmeth_touch_buttons(int shown, int full_screen) {
  return Input::push_touch_buttons(shown != 0, full_screen != 0) ? 1 : 0;
}

// The page lights the button; it is told every frame and minds changes only.
// clang-format off
EM_JS(void, page_show_latched, (int button, int latched), {
  if (Module.showLatched) Module.showLatched(button, latched);
});
// clang-format on

namespace talmeth {

void PageButtons::ShowLatched(const Input::Button button, const bool latched) {
  page_show_latched(static_cast<int>(button), latched ? 1 : 0);
}

}  // namespace talmeth
