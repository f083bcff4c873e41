#pragma once

#include <string>

// How a failure that ends the game before it can show anything reaches the
// player: always on standard error, and where a windowed program has no
// console that would show standard error (Windows), in a message box too.
namespace Fatal {

// Reports message (one line, without its newline) under the game's title.
void report(const std::string& title, const std::string& message);

}  // namespace Fatal
