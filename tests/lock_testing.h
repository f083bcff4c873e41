#pragma once

#include <string_view>

#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/random.h"

namespace talmeth::testing {

// A lock written in its text form; the text must be valid.
inline LockPuzzle Lock(const std::string_view text) { return LockPuzzle::FromString(text).value(); }

// A row or a column, for tables of cases that act on either.
enum class Line { Column, Row };

// A line of glyph added at index by LockPuzzle::AddRow or AddColumn.
inline bool AddLine(LockPuzzle& lock, const Line line, Rng& rng, const int index, const int glyph,
                    LockPuzzle::Trail* const trail) {
  return line == Line::Row ? lock.AddRow(rng, index, glyph, trail)
                           : lock.AddColumn(rng, index, glyph, trail);
}

// Undoes the kept shifts in reverse order, each followed by the cascade. The
// cursor is not where a recorded shift was made, so the line is named
// directly.
inline void Undo(LockPuzzle& lock, const LockPuzzle::Trail& trail) {
  for (auto step = trail.rbegin(); step != trail.rend(); ++step) {
    lock.ShiftLine(Opposite(step->direction), step->index);
    lock.ClearAll();
  }
}

}  // namespace talmeth::testing
