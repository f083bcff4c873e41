#include "framework/window_scale.h"

// The page scales the canvas by a whole number of device pixels per logical
// pixel, so SDL draws the logical screen at its own size: a sixteenth of the
// pixels to draw.
int WindowScale::first(SDL_Window*, int, int, int) { return 1; }
