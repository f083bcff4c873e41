#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// The shifts of a shortest way from start to key, by a search apart from
// the game's: breadth first over every lock, each shift followed by the
// cascade. -1 when more than `most` locks would have to be held.
inline int ShortestByBreadth(const LockPuzzle& start, const LockPuzzle& key,
                             const std::size_t most) {
  std::set<std::string> seen = {start.ToString()};
  std::vector<LockPuzzle> layer = {start};
  for (int shifts = 0; !layer.empty(); ++shifts) {
    std::vector<LockPuzzle> next;
    for (const LockPuzzle& lock : layer) {
      if (lock.SameGrid(key)) {
        return shifts;
      }
      for (const LockPuzzle::Direction d :
           {LockPuzzle::Direction::Up, LockPuzzle::Direction::Down, LockPuzzle::Direction::Left,
            LockPuzzle::Direction::Right}) {
        const int length = LockPuzzle::Vertical(d) ? lock.height() : lock.width();
        const int lines = LockPuzzle::Vertical(d) ? lock.width() : lock.height();
        for (int line = 0; length > 1 && line < lines; ++line) {
          LockPuzzle shifted = lock;
          shifted.ShiftLine(d, line);
          shifted.ClearAll();
          shifted = LockPuzzle(shifted.grid());
          if (seen.insert(shifted.ToString()).second) {
            next.push_back(shifted);
          }
        }
      }
      if (seen.size() > most) {
        return -1;
      }
    }
    layer = std::move(next);
  }
  return -1;
}

}  // namespace talmeth::testing
