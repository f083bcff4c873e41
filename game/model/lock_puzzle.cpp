/*
 * Holds the rules of a lock: shifting its lines with wrapping, moving its cursor, and clearing
 * lines of equal glyphs until none is left. The grid stores the bottom row first while the text
 * form has the top row first, so FromString and ToString both turn the order round. Shifts and
 * cursor steps do not clear by themselves; ClearAll has to follow them, as it does in ApplyMoves.
 * Grid, width and height are kept separately, so removing a line must update them together, or the
 * index checks elsewhere would let a bad index through.
 */
#include "game/model/lock_puzzle.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

namespace talmeth {

namespace {

constexpr char kRowSeparator = '/';
constexpr char kCursorSeparator = ':';
constexpr char kCoordinateSeparator = ',';
// Letters count from 1 with this offset: 'A' is 65 - 64 = 1 and 'Z' is 26, which leaves 0 free to
// mean no glyph.
constexpr unsigned kUpperLetterOffset = 'A' - 1;
constexpr unsigned kLowerLetterOffset = 'a' - 1;

// Looks for a first pair of unequal neighbours. A single cell has no pair and so counts as equal;
// the length check is left to MatchedLines.
bool AllEqual(const LockPuzzle::Row& row) {
  return std::adjacent_find(row.begin(), row.end(), std::not_equal_to<int>()) == row.end();
}

bool IsRectangular(const LockPuzzle::Grid& rows) {
  return std::all_of(rows.begin(), rows.end(), [&rows](const LockPuzzle::Row& row) {
    return row.size() == rows.front().size();
  });
}

// The glyph a grid text byte stands for, or 0 for a byte that is no glyph.
int GlyphOf(const char byte) {
  if (byte >= 'A' && byte <= 'Z') {
    return byte - static_cast<int>(kUpperLetterOffset);
  }
  if (byte >= 'a' && byte <= 'z') {
    return byte - static_cast<int>(kLowerLetterOffset);
  }
  return 0;
}

// Glyphs outside 1..26 come out as bytes that are not letters, so that they
// do not survive a reading; unsigned arithmetic keeps any glyph defined.
char LetterOf(const int glyph) {
  return static_cast<char>(static_cast<unsigned>(glyph) + kUpperLetterOffset);
}

// A line of one cell never matches, though it is trivially clear.
template <typename Clear>
std::vector<int> MatchedLines(const int lines, const int length, const Clear& clear) {
  std::vector<int> matched;
  if (length < LockPuzzle::kMinMatchedLength) {
    return matched;
  }
  for (int line = 0; line < lines; ++line) {
    if (clear(line)) {
      matched.push_back(line);
    }
  }
  return matched;
}

struct MoveByte {
  char byte;
  bool shift;
  LockPuzzle::Direction direction;
};

// Capitals shift, small letters move the cursor.
constexpr std::array<MoveByte, 8> kMoveBytes = {{
    {'U', true, LockPuzzle::Direction::Up},
    {'D', true, LockPuzzle::Direction::Down},
    {'L', true, LockPuzzle::Direction::Left},
    {'R', true, LockPuzzle::Direction::Right},
    {'u', false, LockPuzzle::Direction::Up},
    {'d', false, LockPuzzle::Direction::Down},
    {'l', false, LockPuzzle::Direction::Left},
    {'r', false, LockPuzzle::Direction::Right},
}};

}  // namespace

// A ragged grid would let every operation that trusts width run off a row,
// so it is taken as the empty lock, the same lock a grid without glyphs gives.
LockPuzzle::LockPuzzle(const Grid& rows) {
  // front() may be read only once rows is known not to be empty, so that test comes first.
  // Returning here leaves the sizes at their default 0.
  if (rows.empty() || rows.front().empty() || !IsRectangular(rows)) {
    return;
  }
  grid_ = rows;
  width_ = static_cast<int>(rows.front().size());
  height_ = static_cast<int>(rows.size());
}

bool LockPuzzle::SameGrid(const LockPuzzle& other) const { return grid_ == other.grid_; }

int LockPuzzle::GetGlyph(const int x, const int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    return 0;
  }
  return grid_[y][x];
}

void LockPuzzle::Move(const Direction d) {
  // On an empty lock the remainders below would divide by zero.
  if (empty()) {
    return;
  }
  switch (d) {
    case Direction::Up:
      cursor_y_ = (cursor_y_ + 1) % height_;
      break;
    case Direction::Down:
      // Adding height_ - 1 steps back one row without going negative: from row 0 of 3, (0 + 2) % 3
      // = 2, while (0 - 1) % 3 would be -1.
      cursor_y_ = (cursor_y_ + height_ - 1) % height_;
      break;
    case Direction::Left:
      cursor_x_ = (cursor_x_ + width_ - 1) % width_;
      break;
    case Direction::Right:
      cursor_x_ = (cursor_x_ + 1) % width_;
      break;
  }
}

void LockPuzzle::ShiftColumn(const Direction d, const int x) {
  if (x < 0 || x >= width_) {
    return;
  }
  if (d == Direction::Up) {
    const int top = grid_[height_ - 1][x];
    // Runs from the top down so that each cell is read before it is overwritten. Listed from the
    // bottom, 1 2 3 becomes 3 1 2.
    for (int y = height_ - 1; y > 0; --y) {
      grid_[y][x] = grid_[y - 1][x];
    }
    grid_[0][x] = top;
  } else if (d == Direction::Down) {
    const int bottom = grid_[0][x];
    // Runs upward for the same reason: 1 2 3 becomes 2 3 1.
    for (int y = 0; y < height_ - 1; ++y) {
      grid_[y][x] = grid_[y + 1][x];
    }
    grid_[height_ - 1][x] = bottom;
  }
}

void LockPuzzle::ShiftRow(const Direction d, const int y) {
  if (y < 0 || y >= height_) {
    return;
  }
  Row& row = grid_[y];
  if (d == Direction::Left) {
    // A valid y means the row has at least one cell, so begin() + 1 stays in range. 1 2 3 becomes
    // 2 3 1.
    std::rotate(row.begin(), row.begin() + 1, row.end());
  } else if (d == Direction::Right) {
    // Through reverse iterators the same rotation carries the last cell to the front: 1 2 3
    // becomes 3 1 2.
    std::rotate(row.rbegin(), row.rbegin() + 1, row.rend());
  }
}

void LockPuzzle::ShiftLine(const Direction d, const int index) {
  if (Vertical(d)) {
    ShiftColumn(d, index);
  } else {
    ShiftRow(d, index);
  }
}

void LockPuzzle::Shift(const Direction d) { ShiftLine(d, Vertical(d) ? cursor_x_ : cursor_y_); }

bool LockPuzzle::RowClear(const int y) const {
  if (y < 0 || y >= height_) {
    return false;
  }
  return AllEqual(grid_[y]);
}

bool LockPuzzle::ColumnClear(const int x) const {
  if (x < 0 || x >= width_) {
    return false;
  }
  // A valid x means there is at least one row, so grid_[0] exists to compare the others with.
  return std::all_of(grid_.begin(), grid_.end(),
                     [this, x](const Row& row) { return row[x] == grid_[0][x]; });
}

std::vector<int> LockPuzzle::MatchedRows() const {
  return MatchedLines(height_, width_, [this](const int y) { return RowClear(y); });
}

std::vector<int> LockPuzzle::MatchedColumns() const {
  return MatchedLines(width_, height_, [this](const int x) { return ColumnClear(x); });
}

void LockPuzzle::RemoveRow(const int y) {
  if (y < 0 || y >= height_) {
    return;
  }
  grid_.erase(grid_.begin() + y);
  --height_;
  // Rows above the removed one slide down, so a cursor above it follows its own row: on row 2, it
  // goes to 1 when row 0 is removed.
  if (y < cursor_y_) {
    --cursor_y_;
  }
  if (height_ == 0) {
    width_ = 0;
  }
  cursor_y_ = std::min(cursor_y_, height_ - 1);
}

void LockPuzzle::RemoveColumn(const int x) {
  if (x < 0 || x >= width_) {
    return;
  }
  for (Row& row : grid_) {
    row.erase(row.begin() + x);
  }
  --width_;
  if (x < cursor_x_) {
    --cursor_x_;
  }
  // Matters when the cursor stood on the last column and that column went: with 3 columns and the
  // cursor on 2, it moves to 1.
  cursor_x_ = std::min(cursor_x_, width_ - 1);
  if (width_ == 0) {
    // Rows without cells would still be rows to SameGrid, so they are dropped to make this grid
    // equal to that of an empty lock.
    grid_.clear();
    height_ = 0;
  }
}

bool LockPuzzle::TryShiftAndCheckStability(const Direction d, const int index) {
  ShiftLine(d, index);
  return MatchedRows().empty() && MatchedColumns().empty();
}

// Rows are looked for only after the columns are gone, so one removal can complete another:
// ABA/CBC loses its middle column, and both rows of the remaining AA/CC then go too. Each pass but
// the last removes at least one line, so the loop ends.
LockPuzzle::Cascade LockPuzzle::ClearAll() {
  Cascade cascade;
  bool removed = true;
  while (removed) {
    const std::vector<int> columns = MatchedColumns();
    // Highest index first keeps the lower ones valid: with 0 and 2 matched, removing 0 first would
    // turn column 2 into column 1.
    std::for_each(columns.rbegin(), columns.rend(), [this](const int x) { RemoveColumn(x); });
    const std::vector<int> rows = MatchedRows();
    std::for_each(rows.rbegin(), rows.rend(), [this](const int y) { RemoveRow(y); });
    removed = !columns.empty() || !rows.empty();
    if (!columns.empty()) {
      cascade.push_back({true, columns});
    }
    if (!rows.empty()) {
      cascade.push_back({false, rows});
    }
  }
  return cascade;
}

std::optional<LockPuzzle> LockPuzzle::FromString(const std::string_view text) {
  Grid rows;
  Row current;
  // Rows come top first, so each completed row goes below the ones before.
  const auto complete_row = [&rows, &current]() {
    if (!rows.empty() && rows.front().size() != current.size()) {
      return false;
    }
    rows.insert(rows.begin(), std::move(current));
    // A moved-from vector has no specified content, so it is emptied before the next row is
    // collected.
    current.clear();
    return true;
  };
  for (const char byte : text) {
    // Bytes that are neither glyph nor separator are skipped, and a separator with no glyphs
    // before it ends no row: "AB//CD" reads as "AB/CD".
    if (const int glyph = GlyphOf(byte); glyph != 0) {
      current.push_back(glyph);
    } else if (byte == kRowSeparator && !current.empty() && !complete_row()) {
      return std::nullopt;
    }
  }
  // The last row need not have a separator after it, so it is completed here.
  if (!current.empty() && !complete_row()) {
    return std::nullopt;
  }
  return LockPuzzle(rows);
}

std::string LockPuzzle::ToString() const {
  std::string text;
  for (int y = height_ - 1; y >= 0; --y) {
    std::transform(grid_[y].begin(), grid_[y].end(), std::back_inserter(text), LetterOf);
    if (y > 0) {
      text += kRowSeparator;
    }
  }
  if (width_ > 0) {
    // FromString skips these digits and signs, so reading the text back does not restore the
    // cursor.
    text += kCursorSeparator + std::to_string(cursor_x_) + kCoordinateSeparator +
            std::to_string(cursor_y_);
  }
  return text;
}

void LockPuzzle::ApplyMoves(const std::string_view moves) {
  for (const char byte : moves) {
    const auto step = std::find_if(kMoveBytes.begin(), kMoveBytes.end(),
                                   [byte](const MoveByte& move) { return move.byte == byte; });
    // A byte missing from the table does nothing itself, but ClearAll still runs after it.
    if (step != kMoveBytes.end() && step->shift) {
      Shift(step->direction);
    } else if (step != kMoveBytes.end()) {
      Move(step->direction);
    }
    ClearAll();
  }
}

}  // namespace talmeth
