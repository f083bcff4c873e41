#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/random.h"

namespace talmeth {

// One lock: a grid of glyph numbers (row 0 at the bottom) and a cursor on one
// column and one row. A plain value, copied and assigned whole.
class LockPuzzle {
 public:
  enum class Direction : int { Up = 0, Down = 1, Left = 2, Right = 3 };

  // A line of equal glyphs matches from this length on: one cell never does.
  static constexpr int kMinMatchedLength = 2;

  using Row = std::vector<int>;
  using Grid = std::vector<Row>;

  // One shift of one line, as the generator keeps it.
  struct Step {
    Direction direction;
    int index;
  };
  // The shifts that built a lock from its template, in the order they were
  // kept. Undoing them in reverse order, each followed by ClearAll, leads
  // back to the template.
  using Trail = std::vector<Step>;

  // Lines that one turn of the clearing cascade removes together: matched
  // columns, or matched rows, by their index in the grid before the turn.
  struct Removal {
    bool columns;
    std::vector<int> indices;
  };
  // The turns of one cascade, in the order they happened.
  using Cascade = std::vector<Removal>;

  // The empty lock.
  LockPuzzle() = default;
  // rows[y][x]; width from the first row, cursor at (0, 0). Rows of unequal
  // length give the empty lock, so that no operation can run off a row.
  explicit LockPuzzle(const Grid& rows);

  const Grid& grid() const { return grid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  bool empty() const { return height_ == 0; }

  // Grid equality: same rows, same glyphs; sizes and cursors take no part.
  bool SameGrid(const LockPuzzle& other) const;

  // 0 outside the grid.
  int GetGlyph(int x, int y) const;
  // Cursor step with wrapping; nothing on an empty axis.
  void Move(Direction d);
  // Only Up and Down act; an index outside the grid is ignored.
  void ShiftColumn(Direction d, int x);
  // Only Left and Right act; an index outside the grid is ignored.
  void ShiftRow(Direction d, int y);
  // Up and Down act on columns, Left and Right on rows.
  static bool Vertical(Direction d) { return d == Direction::Up || d == Direction::Down; }

  // Shifts column index (Up, Down) or row index (Left, Right); does not clear.
  void ShiftLine(Direction d, int index);
  // Shifts the cursor's column or row; does not clear.
  void Shift(Direction d);
  // True for every row when width <= 1; false outside the grid.
  bool RowClear(int y) const;
  // True for every column when height <= 1; false outside the grid.
  bool ColumnClear(int x) const;
  // Ascending; empty when width <= 1.
  std::vector<int> MatchedRows() const;
  // Ascending; empty when height <= 1.
  std::vector<int> MatchedColumns() const;
  void RemoveRow(int y);
  void RemoveColumn(int x);
  // Shifts and leaves the shift in place; answers whether the lock is at rest.
  bool TryShiftAndCheckStability(Direction d, int index);
  // Removes matched columns, then matched rows, until the lock is at rest;
  // answers what went, turn by turn, columns and rows as separate turns.
  Cascade ClearAll();

  // True when no shifts and cascades can turn this lock into `key` any more.
  // Sound: never true of a lock that some sequence of shifts would open.
  bool Stuck(const LockPuzzle& key) const;

  // The lock a grid text describes ("AB/CD", top row first), cursor (0, 0);
  // no lock when rows differ in length. Takes any bytes.
  static std::optional<LockPuzzle> FromString(std::string_view text);
  // "ABA/BAB/ABA:0,0"; the empty lock gives "".
  std::string ToString() const;
  // Plays a move string ("U" shifts up, "u" moves up, ...), running ClearAll
  // after every byte. Takes any bytes.
  void ApplyMoves(std::string_view moves);

  // Generation, drawing from the run's generator. When trail is not null the
  // shifts that are kept are appended to it.
  bool AddRow(Rng& rng, int index, int glyph, Trail* trail = nullptr);
  bool AddColumn(Rng& rng, int index, int glyph, Trail* trail = nullptr);
  void StableShuffle(Rng& rng, int count, Trail* trail = nullptr);
  bool FillTo(Rng& rng, int width, int height, int glyphs, Trail* trail = nullptr);
  static std::optional<LockPuzzle> Generate(Rng& rng, const LockPuzzle& from, int width, int height,
                                            int glyphs, Trail* trail = nullptr);

 private:
  Grid grid_;
  int width_ = 0;
  int height_ = 0;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
};

}  // namespace talmeth
