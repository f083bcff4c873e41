#include "tests/x11/failing_request.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool DestroyNoWindow(SDL_Window* const window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* const display = info.info.x11.display;
  // An id from the game's own range that it has not used yet.
  XDestroyWindow(display, XAllocID(display));
  XSync(display, False);
  return true;
}
