#pragma once

#include "game/model/lock_puzzle.h"

class Graphics;
class SpriteMap;

namespace talmeth {

// The KEY panel right of the lock, which terminal.png paints for patterns of
// up to three columns: the gate's solution pattern, bottom-aligned with the
// lock, and for the first gates their goal in words above it.

// Where the pattern's first column stands: a pattern wider than the panel
// starts further left, so that its last glyph stays inside the panel's right
// edge.
int KeyPatternLeft(const LockPuzzle& pattern);

// Widens the panel to the pattern's first column, over the unused right-hand
// side of the lock's board, in the picture's colours; nothing for a pattern
// that fits. Drawn before the lock, which it must never cover.
void DrawKeyPanelWidening(Graphics& graphics, const LockPuzzle& pattern);

void DrawKeyPattern(Graphics& graphics, const SpriteMap& glyphs, const LockPuzzle& pattern);

// The goal of the gate in words, for the first gates and only over a pattern
// that leaves the panel's upper rows free.
void DrawKeyGoal(Graphics& graphics, const SpriteMap& messages, const LockPuzzle& pattern,
                 int gate);

}  // namespace talmeth
