#include "framework/window_scale.h"

// The window system scales a window for the desktop itself: the configured
// scale stands, made smaller only where the window would not fit its screen.
int WindowScale::first(SDL_Window* window, const int scale, const int width, const int height) {
  const std::optional<Room> space = room(window);
  return space ? fitting(scale, 0, *space, width, height) : scale;
}
