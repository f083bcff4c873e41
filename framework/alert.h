#pragma once

#include <SDL.h>

#include <string>

// Something the player must know before playing on: written to standard error
// and shown in a message box over the game's window, which holds the game
// until the player closes it; in a browser, in a line the page shows over the
// game, which plays on. Where nobody could see a box (the game drawing off
// screen, or no desktop at all) standard error alone has it.
namespace Alert {

void show(SDL_Window* window, const std::string& title, const std::string& message);

}  // namespace Alert
