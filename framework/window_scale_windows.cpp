#include "framework/window_scale.h"

// The game is DPI-aware (its manifest says so): its window's sizes are real
// pixels, and the display's scale is the game's to apply, by whole multiples
// and within the work area less the window's frame. What SDL cannot tell
// leaves the configured scale.
int WindowScale::first(SDL_Window* window, const int scale, const int width, const int height) {
  const int display = SDL_GetWindowDisplayIndex(window);
  float dpi = 0;
  const std::optional<Room> space = room(window);
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0 || !space) {
    return scale;
  }
  return fitting(scale, dpi, *space, width, height);
}
