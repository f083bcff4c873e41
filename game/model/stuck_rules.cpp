#include "game/model/stuck_rules.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace talmeth::stuck {

namespace {

constexpr int kMinLine = LockPuzzle::kMinMatchedLength;

template <typename Cell>
bool Shows(const GridView<Cell>& grid, const Board& key) {
  return grid.width == key.width && grid.height == key.height &&
         std::equal(grid.cells, grid.cells + grid.Area(), key.cells.begin());
}

// Sizes never grow. Nor does a cascade ever leave a single cell: a column
// leaves only a lock at least two tall behind, a row one at least two wide.
bool SizesForbid(const int width, const int height, const Board& key) {
  const bool single_cell = key.width == 1 && key.height == 1;
  return width < key.width || height < key.height || single_cell;
}

// The lines that may still leave on the way to the key. Only whole lines of
// equal glyphs leave, never one of a single cell, and sizes never grow: a
// column leaves only while the lock is wider than the key, and is then at
// least as tall as the key; rows alike.
struct Leaving {
  bool columns;
  bool rows;
  // The fewest glyphs one line that leaves takes.
  int shortest;
};

Leaving WhatCanLeave(const int width, const int height, const Board& key) {
  const bool columns = width > key.width && height >= kMinLine;
  const bool rows = height > key.height && width >= kMinLine;
  const int column_length = std::max(kMinLine, key.height);
  const int row_length = std::max(kMinLine, key.width);
  const int shortest = columns && rows ? std::min(column_length, row_length)
                                       : (columns ? column_length : row_length);
  return {columns, rows, shortest};
}

// What the lock holds of a glyph beyond the key leaves in whole lines.
bool SurplusCanLeave(const int surplus, const int width, const int height, const Leaving& leaving) {
  if (surplus == 0) {
    return true;
  }
  if (surplus < 0 || (!leaving.columns && !leaving.rows)) {
    return false;
  }
  // When no column can ever leave, the width holds and every row that leaves
  // takes exactly that many glyphs; columns alike.
  if (!leaving.columns && surplus % width != 0) {
    return false;
  }
  if (!leaving.rows && surplus % height != 0) {
    return false;
  }
  return surplus >= leaving.shortest;
}

// Unless the lock has the key's sizes already, something must leave, and the
// first line to leave is a whole line of the lock as it stands.
bool FirstLineCanLeave(const int width, const int height, const Board& key, const Leaving& leaving,
                       const std::vector<int>& surplus) {
  if (width == key.width && height == key.height) {
    return true;
  }
  return std::any_of(surplus.begin(), surplus.end(), [&](const int glyph_surplus) {
    return (leaving.columns && glyph_surplus >= height) || (leaving.rows && glyph_surplus >= width);
  });
}

template <typename Cell>
bool GlyphsForbid(const GridView<Cell>& lock, const Target& target, std::vector<int>& surplus) {
  surplus.resize(target.needed.size());
  std::transform(target.needed.begin(), target.needed.end(), surplus.begin(),
                 [](const int needed) { return -needed; });
  std::for_each(lock.cells, lock.cells + lock.Area(),
                [&surplus](const Cell glyph) { ++surplus[static_cast<std::size_t>(glyph)]; });
  const Leaving leaving = WhatCanLeave(lock.width, lock.height, target.key);
  const bool each_can_leave = std::all_of(surplus.begin(), surplus.end(), [&](const int excess) {
    return SurplusCanLeave(excess, lock.width, lock.height, leaving);
  });
  return !each_can_leave ||
         !FirstLineCanLeave(lock.width, lock.height, target.key, leaving, surplus);
}

// Whether the glyphs beyond the key can leave as whole lines, every one of
// some order of columns and rows: a column takes the lock's height as it
// then stands, a row its width. Lines that leave in one cascade take what
// they would one after the other, rows first, so the order covers them.
// Only how much each glyph has left counts, not which glyph it is, so the
// counts are kept sorted, and those that were found not to fit are
// remembered: without that, a lock that cannot open is tried every way.
class LineFit {
 public:
  bool Takes(const int columns, const int rows, const int width, const int height,
             std::vector<int> surplus) {
    // Toward an empty key, the last line to leave takes the whole lock.
    if ((columns == 0 && rows == 0) || width == 0 || height == 0) {
      return true;
    }
    std::sort(surplus.begin(), surplus.end(), std::greater<>());
    surplus.erase(std::find(surplus.begin(), surplus.end(), 0), surplus.end());
    std::vector<int> seen = {columns, rows};
    seen.insert(seen.end(), surplus.begin(), surplus.end());
    if (dead_.count(seen) > 0) {
      return false;
    }
    const auto take = [&](const int length, const int next_columns, const int next_rows,
                          const int next_width, const int next_height) {
      for (std::size_t g = 0; length >= kMinLine && g < surplus.size() && surplus[g] >= length;
           ++g) {
        // Glyphs with as much left are alike: one of them stands for all.
        if (g > 0 && surplus[g] == surplus[g - 1]) {
          continue;
        }
        std::vector<int> rest = surplus;
        rest[g] -= length;
        if (Takes(next_columns, next_rows, next_width, next_height, std::move(rest))) {
          return true;
        }
      }
      return false;
    };
    const bool fits = (columns > 0 && take(height, columns - 1, rows, width - 1, height)) ||
                      (rows > 0 && take(width, columns, rows - 1, width, height - 1));
    if (!fits) {
      dead_.insert(std::move(seen));
    }
    return fits;
  }

 private:
  std::set<std::vector<int>> dead_;
};

template <typename Cell>
bool OneLine(const GridView<Cell>& grid) {
  return grid.width == 1 || grid.height == 1;
}

// A single line at rest only turns: the shift across it is refused, and its
// glyphs are not all equal, else it would not be at rest, so it never clears.
template <typename Cell>
bool SomeTurnShows(const GridView<Cell>& line, const Board& key) {
  if (line.width != key.width || line.height != key.height) {
    return false;
  }
  const int length = line.Area();
  const auto key_cells = key.cells.begin();
  for (int turn = 0; turn < length; ++turn) {
    if (std::equal(line.cells + turn, line.cells + length, key_cells) &&
        std::equal(line.cells, line.cells + turn, key_cells + (length - turn))) {
      return true;
    }
  }
  return false;
}

}  // namespace

GlyphNumbers::GlyphNumbers(const LockPuzzle& lock) {
  glyphs_.reserve(static_cast<std::size_t>(lock.width() * lock.height()));
  for (const LockPuzzle::Row& row : lock.grid()) {
    glyphs_.insert(glyphs_.end(), row.begin(), row.end());
  }
  std::sort(glyphs_.begin(), glyphs_.end());
  glyphs_.erase(std::unique(glyphs_.begin(), glyphs_.end()), glyphs_.end());
}

bool GlyphNumbers::Hold(const LockPuzzle& other) const {
  return std::all_of(other.grid().begin(), other.grid().end(), [this](const LockPuzzle::Row& row) {
    return std::all_of(row.begin(), row.end(), [this](const int glyph) {
      return std::binary_search(glyphs_.begin(), glyphs_.end(), glyph);
    });
  });
}

Board GlyphNumbers::Number(const LockPuzzle& lock) const {
  Board board{lock.width(), lock.height(), {}};
  board.cells.reserve(static_cast<std::size_t>(lock.width() * lock.height()));
  for (const LockPuzzle::Row& row : lock.grid()) {
    for (const int glyph : row) {
      const auto place = std::lower_bound(glyphs_.begin(), glyphs_.end(), glyph);
      board.cells.push_back(static_cast<int>(place - glyphs_.begin()));
    }
  }
  return board;
}

Target MakeTarget(const GlyphNumbers& numbers, const LockPuzzle& key) {
  Board board = numbers.Number(key);
  std::vector<int> needed(static_cast<std::size_t>(numbers.Count()), 0);
  for (const int glyph : board.cells) {
    ++needed[static_cast<std::size_t>(glyph)];
  }
  const bool at_rest = AtRest(board.View());
  return {std::move(board), std::move(needed), at_rest};
}

template <typename Cell>
Verdict Judge(const GridView<Cell>& lock, const Target& target, const bool at_rest,
              std::vector<int>& surplus) {
  if (Shows(lock, target.key)) {
    return Verdict::CanOpen;
  }
  // Every move ends in a cascade, which leaves the lock at rest.
  if (!target.at_rest || SizesForbid(lock.width, lock.height, target.key) ||
      GlyphsForbid(lock, target, surplus)) {
    return Verdict::Stuck;
  }
  if (at_rest && OneLine(lock)) {
    return SomeTurnShows(lock, target.key) ? Verdict::CanOpen : Verdict::Stuck;
  }
  return Verdict::Unknown;
}

template <typename Cell>
LeavingGlyphs GlyphsThatMayLeave(const GridView<Cell>& lock, const Target& target) {
  std::vector<int> surplus(target.needed.size());
  std::transform(target.needed.begin(), target.needed.end(), surplus.begin(),
                 [](const int needed) { return -needed; });
  std::for_each(lock.cells, lock.cells + lock.Area(),
                [&surplus](const Cell glyph) { ++surplus[static_cast<std::size_t>(glyph)]; });
  LeavingGlyphs leaving{std::vector<bool>(surplus.size()), std::vector<bool>(surplus.size())};
  if (std::any_of(surplus.begin(), surplus.end(), [](const int excess) { return excess < 0; })) {
    return leaving;
  }
  const int columns = lock.width - target.key.width;
  const int rows = lock.height - target.key.height;
  LineFit fit;
  for (std::size_t g = 0; g < surplus.size(); ++g) {
    const auto leaves = [&](const int length, const int next_columns, const int next_rows,
                            const int next_width, const int next_height) {
      if (length < kMinLine || surplus[g] < length) {
        return false;
      }
      std::vector<int> rest = surplus;
      rest[g] -= length;
      return fit.Takes(next_columns, next_rows, next_width, next_height, std::move(rest));
    };
    leaving.columns[g] =
        columns > 0 && leaves(lock.height, columns - 1, rows, lock.width - 1, lock.height);
    leaving.rows[g] =
        rows > 0 && leaves(lock.width, columns, rows - 1, lock.width, lock.height - 1);
  }
  return leaving;
}

template LeavingGlyphs GlyphsThatMayLeave(const GridView<int>& lock, const Target& target);
template LeavingGlyphs GlyphsThatMayLeave(const GridView<std::uint8_t>& lock, const Target& target);

template Verdict Judge(const GridView<int>& lock, const Target& target, bool at_rest,
                       std::vector<int>& surplus);
template Verdict Judge(const GridView<std::uint8_t>& lock, const Target& target, bool at_rest,
                       std::vector<int>& surplus);

}  // namespace talmeth::stuck
