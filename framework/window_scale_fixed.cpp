#include "framework/window_scale.h"

// The window system scales a window for the desktop itself: the configured
// scale stands.
int WindowScale::first(SDL_Window*, const int scale, int, int) { return scale; }
