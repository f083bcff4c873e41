#pragma once

#include <SDL.h>

#include <optional>

// How many times its logical size the window first opens at. Where the
// desktop's own scale reaches the program as real pixels (Windows, where the
// game declares itself DPI-aware so that Windows never blurs the pixels by
// stretching the window), the configured scale is multiplied by the
// display's; elsewhere the window system scales windows itself. Either way
// the window is made smaller, by whole multiples, where it would not fit the
// usable area of its display.
class WindowScale {
 public:
  // The room a window may take, in pixels.
  struct Room {
    int width;
    int height;
  };

  // The window's scale on the display it opens on.
  static int first(SDL_Window* window, int scale, int width, int height);

  // The usable area of the window's display (without panels and task bars)
  // less the window's frame, or nothing where SDL cannot tell.
  static std::optional<Room> room(SDL_Window* window);

  // `scale` times the display's dots per inch over 96, rounded down, and then
  // the largest whole multiple, down to 1, whose width by height fits the
  // room.
  static int fitting(int scale, float dpi, Room room, int width, int height);
};
