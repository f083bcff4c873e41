#pragma once

#include "game/model/lock_puzzle.h"
#include "game/shown_hint.h"

class Graphics;

namespace talmeth {

// The hint drawn on the lock: the line to shift next outlined, and from the
// second press an arrowhead at its foot pointing the way. Nothing unless
// the hint names a line.
void DrawHintMarks(Graphics& graphics, const LockPuzzle& lock, const ShownHint& hint);

}  // namespace talmeth
