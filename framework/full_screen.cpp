#include "framework/full_screen.h"

// A switch that SDL refuses leaves the window as it was, and so the answer.
bool FullScreen::toggle(SDL_Window* window, const bool on) {
  const bool wanted = !on;
  if (SDL_SetWindowFullscreen(window, wanted ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0U) != 0) {
    return on;
  }
  return wanted;
}
