#include "framework/window_scale.h"

// The game is DPI-aware (its manifest says so): its window's sizes are real
// pixels, and the display's scale is the game's to apply, by whole multiples
// and within the work area less the window's frame. What SDL cannot tell
// leaves the configured scale.
int WindowScale::first(SDL_Window* window, const int scale, const int width, const int height) {
  const int display = SDL_GetWindowDisplayIndex(window);
  float dpi = 0;
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0 ||
      SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    return scale;
  }
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  return fitting(scale, dpi, {usable.w - left - right, usable.h - top - bottom}, width, height);
}
