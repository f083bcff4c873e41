#pragma once

#include <SDL.h>

#include <functional>
#include <string>

// The names of keys as the player's own keyboard prints them. Keys are read
// by their place on the keyboard (the scancode), which is the same on every
// layout; what is printed on the key at that place is not: the key in the
// place of an American W carries a Z on a French keyboard.
class KeyNames {
 public:
  // The key a layout has at each place of the keyboard.
  using Layout = std::function<SDL_Keycode(SDL_Scancode)>;

  // The layout the system has now, as SDL tells it.
  static SDL_Keycode SystemLayout(SDL_Scancode scancode);

  // The name of the key the layout has at the scancode's place ("Z",
  // "Space", "Left Shift"). Where the layout has no key there, or one whose
  // name the game's fonts cannot write (a Cyrillic letter, an umlaut), the
  // key is named as it is printed on an American keyboard.
  static std::string Name(SDL_Scancode scancode, const Layout& layout);
};
