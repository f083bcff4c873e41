#include <emscripten.h>

#include "framework/full_screen.h"

namespace {

// The page scales the canvas by whole device pixels, in the window and in
// full screen alike; SDL's own full screen would resize the canvas to the
// screen and draw four times as many pixels for the same picture. The page
// answers whether it asked for full screen; without its hook nothing changes.
// clang-format off
EM_JS(int, page_toggle_full_screen, (), {
  return Module.toggleFullScreen ? (Module.toggleFullScreen() ? 1 : 0) : 0;
});
// clang-format on

}  // namespace

bool FullScreen::toggle(SDL_Window*, bool) { return page_toggle_full_screen() != 0; }
