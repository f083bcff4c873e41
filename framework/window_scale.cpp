/*
 * Measures the space a window can take on its display and picks the largest whole scale that fits
 * it.
 */
#include "framework/window_scale.h"

#include <algorithm>
#include <cmath>

namespace {

// The dots per inch of a display at 100 %.
constexpr float kPlainDpi = 96.0F;

}  // namespace

std::optional<WindowScale::Room> WindowScale::room(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    return std::nullopt;
  }
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
    // An unknown frame size counts as no frame, so the whole usable area is kept.
    top = left = bottom = right = 0;
  }
  return Room{usable.w - left - right, usable.h - top - bottom};
}

int WindowScale::fitting(const int scale, const float dpi, const Room room, const int width,
                         const int height) {
  // A dpi of 0 means no display scaling.
  const float display_scale = dpi > 0 ? dpi / kPlainDpi : 1.0F;
  int fitted = std::max(1, static_cast<int>(std::floor(static_cast<float>(scale) * display_scale)));
  // At 144 dpi, scale 3 becomes 4.5, then 4; 320 by 240 in a 1920 by 900 room then drops to 3.
  // Scale 1 stands even if it does not fit.
  while (fitted > 1 && (fitted * width > room.width || fitted * height > room.height)) {
    --fitted;
  }
  return fitted;
}
