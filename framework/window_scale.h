#pragma once

#include <SDL.h>

// How many times its logical size the window first opens at. Where the
// desktop's own scale reaches the program as real pixels (Windows, where the
// game declares itself DPI-aware so that Windows never blurs the pixels by
// stretching the window), the configured scale is multiplied by the
// display's; elsewhere it stands as configured.
class WindowScale {
 public:
  // The room a window may take, in pixels.
  struct Room {
    int width;
    int height;
  };

  // The window's scale on the display it opens on.
  static int first(SDL_Window* window, int scale, int width, int height);

  // `scale` times the display's dots per inch over 96, rounded down, and then
  // the largest whole multiple, down to 1, whose width by height fits the
  // room.
  static int fitting(int scale, float dpi, Room room, int width, int height);
};
