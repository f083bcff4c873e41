#pragma once

#include <SDL.h>

// Apart from the tests, whose names Xlib's macros and types (Screen, None)
// would clash with.

// Asks the X server, on the connection of window, to destroy a window id that
// names nothing, and waits until the server has answered with its error: a
// BadWindow that is not about window. False when window is not an X11 one.
bool DestroyNoWindow(SDL_Window* window);
