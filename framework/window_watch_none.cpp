#include "framework/window_watch.h"

// Only the window system itself can end its windows here, and it sends a
// close request first.
WindowWatch::WindowWatch(SDL_Window*) {}

WindowWatch::~WindowWatch() = default;
