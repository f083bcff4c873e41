#pragma once

#include "game/lock_animation.h"
#include "game/model/lock_puzzle.h"

class Graphics;
class SpriteMap;

namespace talmeth {

// The lock on its board: the tiles where the animation has them, the glyphs
// a cascade removed leaving, and the pulsing cursor.

// Tiles and leaving glyphs, kept on the board's glass, inside its frame,
// however far they move. `still`, for a player whose system asks for less
// motion: each tile stands where its animation ends from the moment it
// starts, and removed glyphs are gone at once, so that every change shows
// at once and the turns keep their timing.
void DrawLockBoard(Graphics& graphics, const SpriteMap& glyphs, const LockAnimation& animation,
                   bool still = false);

// The cursor on the lock's cursor cell, pulsing with screen time, shaken
// sideways after a refused shift unless `still`; lit as armed while a
// direction would shift. Nothing on a lock without cells.
void DrawCursor(Graphics& graphics, const SpriteMap& glyphs, const LockPuzzle& lock,
                const LockAnimation& animation, bool armed, bool still = false);

}  // namespace talmeth
