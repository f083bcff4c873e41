/*
 * Writes a warning to stderr first, then shows it in a message box unless video is off screen.
 */
#include "framework/alert.h"

#include <cstdio>

namespace {

bool drawn_off_screen() {
  const char* const driver = SDL_GetCurrentVideoDriver();
  // The driver is null while SDL video is not initialised; that counts as off screen too.
  return driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 ||
         SDL_strcmp(driver, "dummy") == 0;
}

}  // namespace

namespace Alert {

void show(SDL_Window* window, const std::string& title, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  if (!drawn_off_screen()) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), window) !=
        0) {
      std::fprintf(stderr, "Unable to show a message box: %s\n", SDL_GetError());
    }
  }
}

}  // namespace Alert
