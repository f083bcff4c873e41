#include "framework/fatal.h"

#include <SDL.h>

#include <cstdio>

namespace {

#ifdef _WIN32
// Built as a GUI program, the game has no console: its standard error is
// seen only where someone redirected it.
constexpr bool kStandardErrorIsSeen = false;
#else
constexpr bool kStandardErrorIsSeen = true;
#endif

}  // namespace

namespace Fatal {

void report(const std::string& title, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  if (!kStandardErrorIsSeen) {
    // Needs no initialised video; it fails quietly where there is no desktop.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
  }
}

}  // namespace Fatal
