/*
 * Checks the puzzle lock: glyph look-up, a wrapping cursor, cyclic shifts of rows and columns,
 * removal of lines, and the cascade that clears matching lines until none is left. The tables
 * spell a lock as text with its top row first, while y counts from the bottom row, and compare the
 * outcome as the same text followed by the cursor. Shifts and removals are first checked alone,
 * then the cascade built on them, then an emptied lock. At the end a seeded generator drives
 * random locks through moves and operations, and one shared check tests shape and cursor after
 * each step.
 */
#include "game/model/lock_puzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/random.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Line;
using testing::Lock;
using Direction = LockPuzzle::Direction;

// A 3 by 3 lock at rest with nine distinct glyphs, so that every shift shows.
constexpr std::string_view kDistinct = "ABC/DEF/GHI";
// A 3 by 3 lock at rest in which each glyph occurs once in every row and column.
constexpr std::string_view kLatin = "ABC/BCA/CAB";

// A value that is none of the four directions. Shifts given it must leave the grid as it was.
Direction Invalid() { return static_cast<Direction>(7); }

TEST(LockPuzzleTest, GetGlyphAnswersZeroOutsideTheGrid) {
  const LockPuzzle lock = Lock("ABC/DEF");
  struct Case {
    int x, y, glyph;
  };
  // Row 0 is the bottom one, so (0,0) is D, the fourth letter, and (0,1) is A. Zero is the answer
  // for no cell, which is why glyphs count from 1.
  for (const Case& c : std::vector<Case>{{0, 0, 4},
                                         {2, 0, 6},
                                         {0, 1, 1},
                                         {2, 1, 3},
                                         {-1, 0, 0},
                                         {3, 0, 0},
                                         {0, 2, 0},
                                         {0, -1, 0}}) {
    EXPECT_EQ(lock.GetGlyph(c.x, c.y), c.glyph) << c.x << "," << c.y;
  }
  EXPECT_EQ(LockPuzzle().GetGlyph(0, 0), 0);
}

TEST(LockPuzzleTest, ConstructorTakesRowsBottomFirstAndRejectsRaggedRows) {
  // The first row given becomes y 0 and is printed last: {1, 2} is the AB at the end of the text.
  EXPECT_EQ(LockPuzzle({{1, 2}, {3, 4}}).ToString(), "CD/AB:0,0");
  // No rows, rows without cells, and rows of unequal length, whichever is the longer, must each
  // give an empty lock rather than a partly filled one.
  for (const LockPuzzle::Grid& rows :
       std::vector<LockPuzzle::Grid>{{}, {{}}, {{}, {}}, {{1, 2}, {3}}, {{1}, {2, 3}}, {{}, {1}}}) {
    const LockPuzzle lock(rows);
    EXPECT_TRUE(lock.empty());
    EXPECT_EQ(lock.width(), 0);
    EXPECT_TRUE(lock.grid().empty());
  }
}

TEST(LockPuzzleTest, CursorMovesWrapAtTheEdges) {
  struct Case {
    std::string moves;
    int cursor_x, cursor_y;
  };
  // Up raises y. In "rrlud" x goes 0, 1, 2, 1 while y goes to 1 and back, ending at (1,0).
  for (const Case& c : std::vector<Case>{
           {"uu", 0, 2}, {"uuu", 0, 0}, {"d", 0, 2}, {"l", 2, 0}, {"rrr", 0, 0}, {"rrlud", 1, 0}}) {
    LockPuzzle lock = Lock(kLatin);
    lock.ApplyMoves(c.moves);
    EXPECT_EQ(lock.cursor_x(), c.cursor_x) << c.moves;
    EXPECT_EQ(lock.cursor_y(), c.cursor_y) << c.moves;
    // The Latin lock has no matching line, so cursor moves have no cascade to set off and the grid
    // must stay as it was.
    EXPECT_TRUE(lock.SameGrid(Lock(kLatin))) << c.moves;
  }
}

TEST(LockPuzzleTest, ShiftsMoveOneLineCyclicallyAndIgnoreTheOtherAxisAndOutsideIndices) {
  struct Case {
    Line line;
    Direction d;
    int index;
    std::string expected;
  };
  // The glyph pushed off one end comes back at the other: column 0 reads A, D, G from the top, and
  // Up makes it D, G, A. A column takes only Up and Down and a row only Left and Right; a wrong
  // axis, an unknown direction or an index off the grid changes nothing.
  for (const Case& c : std::vector<Case>{
           {Line::Column, Direction::Up, 0, "DBC/GEF/AHI:0,0"},
           {Line::Column, Direction::Down, 2, "ABI/DEC/GHF:0,0"},
           {Line::Row, Direction::Left, 2, "BCA/DEF/GHI:0,0"},
           {Line::Row, Direction::Right, 0, "ABC/DEF/IGH:0,0"},
           {Line::Column, Direction::Left, 0, "ABC/DEF/GHI:0,0"},
           {Line::Row, Direction::Up, 0, "ABC/DEF/GHI:0,0"},
           {Line::Column, Invalid(), 0, "ABC/DEF/GHI:0,0"},
           {Line::Row, Invalid(), 0, "ABC/DEF/GHI:0,0"},
           {Line::Column, Direction::Up, -1, "ABC/DEF/GHI:0,0"},
           {Line::Column, Direction::Down, 3, "ABC/DEF/GHI:0,0"},
           {Line::Row, Direction::Left, -1, "ABC/DEF/GHI:0,0"},
           {Line::Row, Direction::Right, 3, "ABC/DEF/GHI:0,0"},
       }) {
    LockPuzzle lock = Lock(kDistinct);
    if (c.line == Line::Column) {
      lock.ShiftColumn(c.d, c.index);
    } else {
      lock.ShiftRow(c.d, c.index);
    }
    EXPECT_EQ(lock.ToString(), c.expected) << static_cast<int>(c.d) << " " << c.index;
  }
}

TEST(LockPuzzleTest, ShiftActsOnTheCursorLineAndLeavesTheCursor) {
  LockPuzzle lock = Lock(kDistinct);
  lock.Move(Direction::Right);
  // An upward shift takes the column from the cursor's x, here 1, so B, E, H becomes E, H, B. The
  // sideways shift below takes the row from its y, turning D, H, F into F, D, H.
  lock.Shift(Direction::Up);
  EXPECT_EQ(lock.ToString(), "AEC/DHF/GBI:1,0");
  lock.Move(Direction::Up);
  lock.Shift(Direction::Right);
  EXPECT_EQ(lock.ToString(), "AEC/FDH/GBI:1,1");
}

TEST(LockPuzzleTest, OppositeShiftsAndFullTurnsRestoreTheGrid) {
  // Four by three rather than square, so that mixing up width and height would show, and with
  // twelve distinct glyphs, so that no shift can make a line match.
  const LockPuzzle start = Lock("ABCD/EFGH/IJKL");
  const std::vector<std::pair<Direction, Direction>> pairs = {{Direction::Up, Direction::Down},
                                                              {Direction::Down, Direction::Up},
                                                              {Direction::Left, Direction::Right},
                                                              {Direction::Right, Direction::Left}};
  for (const auto& [there, back] : pairs) {
    const bool vertical = LockPuzzle::Vertical(there);
    const int lines = vertical ? start.width() : start.height();
    const int length = vertical ? start.height() : start.width();
    for (int index = 0; index < lines; ++index) {
      LockPuzzle lock = start;
      EXPECT_TRUE(lock.TryShiftAndCheckStability(there, index));
      EXPECT_FALSE(lock.SameGrid(start));
      lock.TryShiftAndCheckStability(back, index);
      EXPECT_TRUE(lock.SameGrid(start));
      // A line of n cells is back where it began after n shifts: 3 for a column here, 4 for a row.
      for (int step = 0; step < length; ++step) {
        lock.TryShiftAndCheckStability(there, index);
      }
      EXPECT_TRUE(lock.SameGrid(start)) << static_cast<int>(there) << " " << index;
    }
  }
}

// Turning a line of one cell gives the same line, so sideways shifts leave a one-column lock
// alone, and upward or downward ones a one-row lock.
TEST(LockPuzzleTest, LinesOfOneCellDoNotShift) {
  LockPuzzle column = Lock("A/B/C");
  column.Shift(Direction::Left);
  column.Shift(Direction::Right);
  EXPECT_EQ(column.ToString(), "A/B/C:0,0");
  LockPuzzle row = Lock("ABC");
  row.Shift(Direction::Up);
  row.Shift(Direction::Down);
  EXPECT_EQ(row.ToString(), "ABC:0,0");
}

TEST(LockPuzzleTest, SingleCellLinesAreClearButNeverMatched) {
  struct Case {
    std::string text;
    bool row0_clear, column0_clear;
    std::vector<int> matched_rows, matched_columns;
  };
  // Clear means that all glyphs of a line are equal, which one cell trivially meets; matched also
  // asks for two cells or more. In "AA/AB" the bottom row AB is neither, the top row AA is matched
  // as row 1, and column 0 is matched too. Without the second condition a lock one cell wide would
  // dissolve by itself.
  for (const Case& c : std::vector<Case>{
           {"ABC", false, true, {}, {}},
           {"A/B/C", true, false, {}, {}},
           {"A", true, true, {}, {}},
           {"AA/AB", false, true, {1}, {0}},
           {"BB/AB/CB", false, false, {2}, {1}},
           {"", false, false, {}, {}},
       }) {
    const LockPuzzle lock = Lock(c.text);
    EXPECT_EQ(lock.RowClear(0), c.row0_clear) << c.text;
    EXPECT_EQ(lock.ColumnClear(0), c.column0_clear) << c.text;
    EXPECT_EQ(lock.MatchedRows(), c.matched_rows) << c.text;
    EXPECT_EQ(lock.MatchedColumns(), c.matched_columns) << c.text;
    EXPECT_FALSE(lock.RowClear(-1));
    // Height and width are themselves one past the last index, and on the empty lock they are 0,
    // so there even index 0 is outside.
    EXPECT_FALSE(lock.RowClear(lock.height()));
    EXPECT_FALSE(lock.ColumnClear(-1));
    EXPECT_FALSE(lock.ColumnClear(lock.width()));
  }
}

TEST(LockPuzzleTest, RemovalsKeepTheCursorOnItsLineOrInsideTheGrid) {
  struct Case {
    std::string cursor_moves;
    Line line;
    int index;
    std::string expected;
  };
  // When a line before the cursor goes, the cursor steps down by one to stay on its own line: at y
  // 2 with row 0 removed it moves to 1, still on ABC. When its own line goes, it keeps its index
  // and so lands on the line that slides in, or falls back to the new last line if there is none.
  // Indices off the grid remove nothing.
  for (const Case& c : std::vector<Case>{
           {"uu", Line::Row, 0, "ABC/BCA:0,1"},
           {"uu", Line::Row, 2, "BCA/CAB:0,1"},
           {"u", Line::Row, 1, "ABC/CAB:0,1"},
           {"rr", Line::Column, 0, "BC/CA/AB:1,0"},
           {"rr", Line::Column, 2, "AB/BC/CA:1,0"},
           {"r", Line::Column, 2, "AB/BC/CA:1,0"},
           {"", Line::Row, -1, "ABC/BCA/CAB:0,0"},
           {"", Line::Row, 3, "ABC/BCA/CAB:0,0"},
           {"", Line::Column, -1, "ABC/BCA/CAB:0,0"},
           {"", Line::Column, 3, "ABC/BCA/CAB:0,0"},
       }) {
    LockPuzzle lock = Lock(kLatin);
    lock.ApplyMoves(c.cursor_moves);
    if (c.line == Line::Column) {
      lock.RemoveColumn(c.index);
    } else {
      lock.RemoveRow(c.index);
    }
    EXPECT_EQ(lock.ToString(), c.expected) << c.cursor_moves << " " << c.index;
  }
}

TEST(LockPuzzleTest, CascadeRemovesColumnsBeforeRowsUntilAtRest) {
  struct Case {
    std::string text;
    std::string expected;
    int cursor_x, cursor_y;
  };
  // The order decides the result. In "AA/AB" column 0 and the top row both match; taking the
  // column first leaves "A/B", whose single-cell rows stay, whereas the row first would leave
  // "AB". Emptying by rows leaves the cursor at y -1, and emptying by columns leaves it at x -1,
  // the last index of a side of length 0.
  for (const Case& c : std::vector<Case>{
           {"AA/AB", "A/B:0,0", 0, 0},
           {"AB/AC/DD", "B/C:0,0", 0, 0},
           {"AAA", "", 0, -1},
           {"A/A/A", "", -1, 0},
           {"AA/AA", "", -1, 0},
           {"AB", "AB:0,0", 0, 0},
           {"A/B", "A/B:0,0", 0, 0},
           {"A", "A:0,0", 0, 0},
           {"ABA/BAB/ABA", "ABA/BAB/ABA:0,0", 0, 0},
       }) {
    LockPuzzle lock = Lock(c.text);
    lock.ClearAll();
    EXPECT_EQ(lock.ToString(), c.expected) << c.text;
    EXPECT_EQ(lock.cursor_x(), c.cursor_x) << c.text;
    EXPECT_EQ(lock.cursor_y(), c.cursor_y) << c.text;
    // Losing the last row or column must bring the other side to 0 as well, so that no rows
    // without cells remain.
    EXPECT_EQ(lock.width() == 0, lock.height() == 0) << c.text;
    EXPECT_EQ(static_cast<int>(lock.grid().size()), lock.height()) << c.text;
  }
}

// "c2 r0,1": column 2 went, then rows 0 and 1 of what was left.
std::string Describe(const LockPuzzle::Cascade& cascade) {
  // Spells each removal as one word, in the order they happened, so that a whole cascade compares
  // as a single string; a lock at rest gives the empty string.
  std::string text;
  for (const LockPuzzle::Removal& removal : cascade) {
    text += text.empty() ? "" : " ";
    text += removal.columns ? 'c' : 'r';
    for (std::size_t i = 0; i < removal.indices.size(); ++i) {
      text += (i == 0 ? "" : ",") + std::to_string(removal.indices[i]);
    }
  }
  return text;
}

TEST(LockPuzzleTest, CascadeAnswersWhatWentTurnByTurnEachIndexInTheGridOfItsTurn) {
  struct Case {
    std::string text;
    std::string went;
    std::string left;
  };
  // In "AAB/CDB/EFB" column 2 goes first, and only then is the top row AA a match, as row 2. In
  // "AB/AC/DD" the bottom row has to go before column 0 is all A. Lines that go together are
  // numbered as they stood before either left, hence "c0,1" and not "c0,0".
  for (const Case& c : std::vector<Case>{
           {"AAB/CDB/EFB", "c2 r2", "CD/EF:0,0"},
           {"AB/AC/DD", "r0 c0", "B/C:0,0"},
           {"AA/AA", "c0,1", ""},
           {"ABA/BAB/ABA", "", "ABA/BAB/ABA:0,0"},
           {"", "", ""},
       }) {
    LockPuzzle lock = Lock(c.text);
    EXPECT_EQ(Describe(lock.ClearAll()), c.went) << c.text;
    EXPECT_EQ(lock.ToString(), c.left) << c.text;
  }
}

TEST(LockPuzzleTest, TryShiftKeepsTheShiftAndAnswersWhetherAtRest) {
  struct Case {
    std::string text;
    Direction d;
    int index;
    bool at_rest;
    std::string expected;
  };
  // The answer describes the grid afterwards, not whether anything moved: "AA/AB" with index 9
  // does not shift, yet answers false because it already held matches. In "AB/BA" the bottom row
  // turns to AB, both columns match, and they are left in place, since this call does not clear.
  for (const Case& c : std::vector<Case>{
           {"AB/BA", Direction::Left, 0, false, "AB/AB:0,0"},
           {"ABC/BCA/CAB", Direction::Up, 0, true, "BBC/CCA/AAB:0,0"},
           {"ABC/BCA/CAB", Direction::Up, 3, true, "ABC/BCA/CAB:0,0"},
           {"ABC/BCA/CAB", Invalid(), 0, true, "ABC/BCA/CAB:0,0"},
           {"AA/AB", Direction::Left, 9, false, "AA/AB:0,0"},
           {"", Direction::Down, 0, true, ""},
       }) {
    LockPuzzle lock = Lock(c.text);
    EXPECT_EQ(lock.TryShiftAndCheckStability(c.d, c.index), c.at_rest) << c.text;
    EXPECT_EQ(lock.ToString(), c.expected) << c.text;
  }
}

TEST(LockPuzzleTest, SameGridComparesGlyphsOnly) {
  LockPuzzle moved = Lock("AB/CD");
  moved.ApplyMoves("ru");
  struct Case {
    LockPuzzle a, b;
    bool same;
  };
  // Letter case does not matter in the text, nor does the cursor's place in the comparison, but
  // shape does: "AB" and "A/B" hold the same glyphs and still differ.
  for (const Case& c : std::vector<Case>{{Lock("AB/CD"), Lock("ab/cd"), true},
                                         {Lock("AB/CD"), moved, true},
                                         {Lock("AB/CD"), Lock("CD/AB"), false},
                                         {Lock("AB"), Lock("A/B"), false},
                                         {Lock(""), Lock(""), true},
                                         {Lock(""), Lock("A"), false}}) {
    EXPECT_EQ(c.a.SameGrid(c.b), c.same) << c.a.ToString() << " " << c.b.ToString();
  }
}

TEST(LockPuzzleTest, MovesAndShiftsOnAnEmptiedLockChangeNothing) {
  LockPuzzle lock = Lock("AAA");
  lock.ClearAll();
  // Wrapping by a remainder would divide by zero on sides of length 0, so moves must leave the
  // cursor exactly as the cascade left it.
  for (const Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
    lock.Move(d);
    lock.Shift(d);
  }
  EXPECT_TRUE(lock.empty());
  EXPECT_EQ(lock.cursor_x(), 0);
  EXPECT_EQ(lock.cursor_y(), -1);
}

// Random small locks, not necessarily at rest, under random operations with
// indices reaching past every edge.
class LockInvariants {
 public:
  explicit LockInvariants(const std::uint32_t seed) : rng_(seed) {}

  LockPuzzle RandomLock() {
    // Width may be 0, which makes rows without cells and so an empty lock; height starts at 1.
    const int width = Uniform(rng_, 0, kMaxSide);
    const int height = Uniform(rng_, 1, kMaxSide);
    LockPuzzle::Grid rows(height, LockPuzzle::Row(width));
    for (LockPuzzle::Row& row : rows) {
      for (int& glyph : row) {
        // So few glyphs make matching lines frequent, and with them cascades. Zero is left out
        // because it stands for no cell.
        glyph = Uniform(rng_, 1, kGlyphs);
      }
    }
    return LockPuzzle(rows);
  }

  std::string RandomMoves() {
    std::string moves(Uniform(rng_, 0, kMaxMoves), ' ');
    for (char& byte : moves) {
      byte = kMoveBytes[Uniform(rng_, 0, static_cast<int>(kMoveBytes.size()) - 1)];
    }
    return moves;
  }

  void RandomOperation(LockPuzzle& lock) {
    // The range goes past the four directions, and the index below runs from -2 to 7 on sides of
    // at most 5, so that calls which must do nothing come up as well.
    const auto d = static_cast<Direction>(Uniform(rng_, 0, kDirectionValues));
    const int index = Uniform(rng_, -kReach, kMaxSide + kReach);
    switch (Uniform(rng_, 0, 4)) {
      case 0:
        lock.ShiftColumn(d, index);
        break;
      case 1:
        lock.ShiftRow(d, index);
        break;
      case 2:
        lock.RemoveRow(index);
        break;
      case 3:
        lock.RemoveColumn(index);
        break;
      default:
        // The answers are dropped: these calls are made to show that odd arguments do no harm,
        // which the caller checks on the lock afterwards.
        lock.TryShiftAndCheckStability(d, index);
        lock.RowClear(index);
        lock.ColumnClear(index);
        break;
    }
  }

 private:
  static constexpr int kMaxSide = 5;
  static constexpr int kGlyphs = 3;
  static constexpr int kMaxMoves = 40;
  static constexpr int kReach = 2;
  static constexpr int kDirectionValues = 5;
  static constexpr std::string_view kMoveBytes = "UDLRudlrx";
  Rng rng_;
};

void ExpectInvariants(const LockPuzzle& lock, const std::string& context) {
  // A failed assertion returns from this function only, which keeps the later checks from relying
  // on a shape already found wrong; the calling test goes on.
  ASSERT_EQ(static_cast<int>(lock.grid().size()), lock.height()) << context;
  for (const LockPuzzle::Row& row : lock.grid()) {
    ASSERT_EQ(static_cast<int>(row.size()), lock.width()) << context;
  }
  ASSERT_EQ(lock.width() == 0, lock.height() == 0) << context;
  // An emptied lock may hold -1 in its cursor, so the bounds apply only while there are cells.
  if (!lock.empty()) {
    ASSERT_TRUE(lock.cursor_x() >= 0 && lock.cursor_x() < lock.width()) << context;
    ASSERT_TRUE(lock.cursor_y() >= 0 && lock.cursor_y() < lock.height()) << context;
  }
}

TEST(LockPuzzleTest, RandomMovesAndOperationsKeepTheInvariants) {
  constexpr int kTrials = 3000;
  // The fixed seed gives the same locks and moves on each run, so a failure can be repeated.
  LockInvariants random(20240601);
  for (int trial = 0; trial < kTrials; ++trial) {
    LockPuzzle lock = random.RandomLock();
    const std::string start = lock.ToString();
    const std::string moves = random.RandomMoves();
    for (const char byte : moves) {
      // One byte at a time, so that the state is checked between moves and not just at the end.
      lock.ApplyMoves(std::string_view(&byte, 1));
      ExpectInvariants(lock, start + " " + moves);
      // Even a start that held matches must be at rest after its first byte, whichever byte that
      // is.
      ASSERT_TRUE(lock.MatchedRows().empty() && lock.MatchedColumns().empty()) << start;
    }
    random.RandomOperation(lock);
    // Rest is not asked for here, because a bare shift or removal may leave matching lines
    // standing.
    ExpectInvariants(lock, start + " " + moves + " then one operation");
  }
}

}  // namespace
}  // namespace talmeth
