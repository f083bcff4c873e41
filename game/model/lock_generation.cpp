#include "game/model/lock_puzzle.h"

namespace talmeth {

namespace {

// Additions in a row that may fail before a fill gives up.
constexpr int kMaxFailedAdditions = 1001;
// The scrambling after every addition: as many attempts as a shuffle of this
// count makes.
constexpr int kScrambleCount = 10;
constexpr int kMinAddedLineLength = 2;

using Direction = LockPuzzle::Direction;

void Record(LockPuzzle::Trail* trail, const Direction d, const int index) {
  if (trail != nullptr) {
    trail->push_back({d, index});
  }
}

// Puts a freshly inserted line out of line: tries both shifts of each
// crossing line in turn, one draw picking which comes first, and keeps the
// first that leaves the lock at rest.
bool ShiftOutOfLine(LockPuzzle& lock, Rng& rng, const int crossing_lines, const Direction on_one,
                    const Direction on_zero, LockPuzzle::Trail* trail) {
  const LockPuzzle before = lock;
  for (int line = 0; line < crossing_lines; ++line) {
    const bool one = Uniform(rng, 0, 1) == 1;
    for (const Direction d : {one ? on_one : on_zero, one ? on_zero : on_one}) {
      if (lock.TryShiftAndCheckStability(d, line)) {
        Record(trail, d, line);
        return true;
      }
      lock = before;
    }
  }
  return false;
}

}  // namespace

bool LockPuzzle::AddRow(Rng& rng, const int index, const int glyph, Trail* trail) {
  if (index < 0 || index > height_ || width_ == 0) {
    return false;
  }
  grid_.insert(grid_.begin() + index, Row(width_, glyph));
  ++height_;
  if (ShiftOutOfLine(*this, rng, width_, Direction::Down, Direction::Up, trail)) {
    return true;
  }
  RemoveRow(index);
  return false;
}

bool LockPuzzle::AddColumn(Rng& rng, const int index, const int glyph, Trail* trail) {
  if (index < 0 || index > width_ || height_ == 0) {
    return false;
  }
  for (Row& row : grid_) {
    row.insert(row.begin() + index, glyph);
  }
  ++width_;
  if (ShiftOutOfLine(*this, rng, height_, Direction::Right, Direction::Left, trail)) {
    return true;
  }
  RemoveColumn(index);
  return false;
}

void LockPuzzle::StableShuffle(Rng& rng, const int count, Trail* trail) {
  const int last_column = width_ - 1;
  const int last_row = height_ - 1;
  // Assigned rather than constructed each time, so that the copy reuses its
  // rows' storage.
  LockPuzzle before;
  for (int attempt = 1; attempt < count; ++attempt) {
    before = *this;
    const auto d = static_cast<Direction>(Uniform(rng, 0, 3));
    const int index = Vertical(d) ? Uniform(rng, 0, last_column) : Uniform(rng, 0, last_row);
    if (TryShiftAndCheckStability(d, index)) {
      Record(trail, d, index);
    } else {
      *this = before;
    }
  }
}

// Lines are added only across a side at least two long, so that each added
// line can match and be cleared again when its shift is undone.
bool LockPuzzle::FillTo(Rng& rng, const int width, const int height, const int glyphs,
                        Trail* trail) {
  int failed = 0;
  while (width_ < width || height_ < height) {
    if (failed == kMaxFailedAdditions) {
      return false;
    }
    const bool row_possible = width_ >= kMinAddedLineLength && height_ < height;
    const bool column_possible = height_ >= kMinAddedLineLength && width_ < width;
    if (!row_possible && !column_possible) {
      return false;
    }
    const bool add_column =
        row_possible && column_possible ? Uniform(rng, 0, 1) == 1 : column_possible;
    const int glyph = Uniform(rng, 1, glyphs);
    const bool added = add_column ? AddColumn(rng, Uniform(rng, 0, width_), glyph, trail)
                                  : AddRow(rng, Uniform(rng, 0, height_), glyph, trail);
    StableShuffle(rng, kScrambleCount, trail);
    failed = added ? 0 : failed + 1;
  }
  return true;
}

std::optional<LockPuzzle> LockPuzzle::Generate(Rng& rng, const LockPuzzle& from, const int width,
                                               const int height, const int glyphs, Trail* trail) {
  LockPuzzle lock = from;
  if (!lock.FillTo(rng, width, height, glyphs, trail)) {
    return std::nullopt;
  }
  return lock;
}

}  // namespace talmeth
