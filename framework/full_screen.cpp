#include "framework/full_screen.h"

bool FullScreen::toggle(SDL_Window* window, const bool on) {
  const bool wanted = !on;
  SDL_SetWindowFullscreen(window, wanted ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0U);
  return wanted;
}
