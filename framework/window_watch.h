#pragma once

#include <SDL.h>

// What ends the game when its window, or the display it is on, is taken away
// from outside instead of being closed. Where another program can destroy
// the window (X11: a session tool, a window manager), that ends the game as
// a close request does: an SDL_QUIT, exit status 0, nothing on standard
// error. Where the connection to the display is lost (the X server ends, or
// the server drops the game as a client), the game can neither draw nor be
// closed any more: it ends at once, from inside whatever call noticed, with
// one line on standard error and status 1. Any other error the window system
// reports goes to standard error as one line, and the game plays on.
// Elsewhere (Windows, a browser) the window cannot be taken away like this,
// and a watch does nothing.
class WindowWatch {
 public:
  // Watches window from now on; one window at a time: a watch made while
  // another one lives takes its place.
  explicit WindowWatch(SDL_Window* window);
  // Stops watching, once the errors of the requests already sent to the
  // window system have come in, and leaves them handled as they were before.
  // Make it go after the window, whose teardown may fail if the window was
  // destroyed from outside.
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
};
