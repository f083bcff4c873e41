#pragma once

#include "game/lock_animation.h"
#include "game/model/lock_puzzle.h"

class Graphics;
class SpriteMap;

namespace talmeth {

// The lock on its board: the tiles where the animation has them, the glyphs
// a cascade removed leaving, and the pulsing cursor.

// Tiles and leaving glyphs, kept on the board's glass, inside its frame,
// however far they move.
void DrawLockBoard(Graphics& graphics, const SpriteMap& glyphs, const LockAnimation& animation);

// The cursor on the lock's cursor cell, pulsing with screen time, shaken
// sideways after a refused shift; lit as armed while a direction would
// shift. Nothing on a lock without cells.
void DrawCursor(Graphics& graphics, const SpriteMap& glyphs, const LockPuzzle& lock,
                const LockAnimation& animation, bool armed);

}  // namespace talmeth
