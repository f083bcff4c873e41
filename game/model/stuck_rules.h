#pragma once

// The quick rules of LockPuzzle::Stuck, on locks and keys whose glyphs are
// numbered; the search behind it judges its states by the same rules.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/model/lock_puzzle.h"

namespace talmeth::stuck {

enum class Verdict { Stuck, CanOpen, Unknown };

// A grid of glyph numbers seen in place, row by row, row 0 first as in the
// lock's grid: a Board's, or one of the search's states.
template <typename Cell>
struct GridView {
  int width;
  int height;
  const Cell* cells;

  int Area() const { return width * height; }
  Cell At(const int x, const int y) const { return cells[y * width + x]; }
};

// The matches of LockPuzzle::MatchedRows and MatchedColumns.
template <typename Cell>
bool RowMatched(const GridView<Cell>& grid, const int y) {
  const Cell* row = grid.cells + y * grid.width;
  return grid.width >= LockPuzzle::kMinMatchedLength &&
         std::all_of(row + 1, row + grid.width,
                     [row](const Cell glyph) { return glyph == row[0]; });
}

template <typename Cell>
bool ColumnMatched(const GridView<Cell>& grid, const int x) {
  if (grid.height < LockPuzzle::kMinMatchedLength) {
    return false;
  }
  for (int y = 1; y < grid.height; ++y) {
    if (grid.At(x, y) != grid.At(x, 0)) {
      return false;
    }
  }
  return true;
}

template <typename Cell>
bool SomeRowMatched(const GridView<Cell>& grid) {
  for (int y = 0; y < grid.height; ++y) {
    if (RowMatched(grid, y)) {
      return true;
    }
  }
  return false;
}

template <typename Cell>
bool SomeColumnMatched(const GridView<Cell>& grid) {
  for (int x = 0; x < grid.width; ++x) {
    if (ColumnMatched(grid, x)) {
      return true;
    }
  }
  return false;
}

template <typename Cell>
bool AtRest(const GridView<Cell>& grid) {
  return !SomeRowMatched(grid) && !SomeColumnMatched(grid);
}

// A lock or key with its glyphs numbered 0, 1, ... in the order of their
// values.
struct Board {
  int width = 0;
  int height = 0;
  std::vector<int> cells;

  GridView<int> View() const { return {width, height, cells.data()}; }
};

// The lock's glyphs in ascending order, each once: a glyph's number is its
// place here.
class GlyphNumbers {
 public:
  explicit GlyphNumbers(const LockPuzzle& lock);
  int Count() const { return static_cast<int>(glyphs_.size()); }
  // Whether every glyph of the other lock is one of these.
  bool Hold(const LockPuzzle& other) const;
  // Only for a lock whose glyphs these hold.
  Board Number(const LockPuzzle& lock) const;

 private:
  std::vector<int> glyphs_;
};

struct Target {
  Board key;
  // How many of each glyph the key holds.
  std::vector<int> needed;
  bool at_rest;
};

// Only for a key whose glyphs the numbers hold.
Target MakeTarget(const GlyphNumbers& numbers, const LockPuzzle& key);

// Stuck or CanOpen when the rules know; a lock that is not at rest (never in
// play) may still clear, so the rule on single lines waits for it to settle.
// `surplus` is room to count in, so that the search does not allocate.
template <typename Cell>
Verdict Judge(const GridView<Cell>& lock, const Target& target, bool at_rest,
              std::vector<int>& surplus);

// The glyphs that a whole column, or row, of the lock as it stands may be
// made of as it leaves, the glyphs beyond the key then still able to leave
// in whole lines in some order. A costlier rule than Judge's, for a search
// to aim by: where neither holds a glyph, the lock is stuck.
struct LeavingGlyphs {
  std::vector<bool> columns;
  std::vector<bool> rows;
};
template <typename Cell>
LeavingGlyphs GlyphsThatMayLeave(const GridView<Cell>& lock, const Target& target);
extern template LeavingGlyphs GlyphsThatMayLeave(const GridView<int>& lock, const Target& target);
extern template LeavingGlyphs GlyphsThatMayLeave(const GridView<std::uint8_t>& lock,
                                                 const Target& target);

extern template Verdict Judge(const GridView<int>& lock, const Target& target, bool at_rest,
                              std::vector<int>& surplus);
extern template Verdict Judge(const GridView<std::uint8_t>& lock, const Target& target,
                              bool at_rest, std::vector<int>& surplus);

}  // namespace talmeth::stuck
