#pragma once

#include <SDL.h>

// How the window enters and leaves full screen on this platform: SDL's
// desktop full screen on the desktop; in a browser the page's own, where the
// page letterboxes the canvas and SDL's window keeps its size.
class FullScreen {
 public:
  // Switches the window's full screen and answers whether it is now asked
  // for. `on` is what the game last asked for; a browser's player can also
  // leave full screen by the browser's own means, so there the page's state
  // decides instead.
  static bool toggle(SDL_Window* window, bool on);
};
