/*
 * Names a key as the given layout prints it, falling back to SDL's scancode name when that cannot
 * be written.
 */
#include "framework/key_names.h"

#include <algorithm>

namespace {

// The bitmap fonts hold the printable ASCII characters only.
bool Writable(const std::string& name) {
  // std::all_of is true for an empty string, so emptiness needs its own test.
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](const char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

SDL_Keycode KeyNames::SystemLayout(const SDL_Scancode scancode) {
  return SDL_GetKeyFromScancode(scancode);
}

std::string KeyNames::Name(const SDL_Scancode scancode, const Layout& layout) {
  const SDL_Keycode key = layout ? layout(scancode) : SDLK_UNKNOWN;
  const std::string name = key == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(key);
  return Writable(name) ? name : SDL_GetScancodeName(scancode);
}
