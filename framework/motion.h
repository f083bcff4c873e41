#pragma once

// Whether the player's system asks for less motion on screen. A game that
// honours it shows each change at once, where it would slide or shake,
// keeping the same timing of turns and sounds. The page asks the browser
// (prefers-reduced-motion) each time, so a change of the setting holds at
// once; SDL tells the desktop's setting nowhere, so there it is never asked.
namespace Motion {

bool Reduced();

}  // namespace Motion
