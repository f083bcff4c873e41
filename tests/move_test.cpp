#include "game/model/move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using Direction = LockPuzzle::Direction;
using Kind = Move::Kind;
using testing::Lock;

// Every kind of move, read from its word and written back the same.
TEST(MoveTest, ReadsAndWritesEveryKind) {
  struct Case {
    const char* word;
    Move move;
  };
  const std::vector<Case> cases = {
      {"U3", Move::ShiftLine({Direction::Up, 3})},
      {"D0", Move::ShiftLine({Direction::Down, 0})},
      {"L12", Move::ShiftLine({Direction::Left, 12})},
      {"R1", Move::ShiftLine({Direction::Right, 1})},
      {"U", Move::Shift(Direction::Up)},
      {"R", Move::Shift(Direction::Right)},
      {"d", Move::Cursor(Direction::Down)},
      {"l", Move::Cursor(Direction::Left)},
      {"@2,1", Move::Place(2, 1)},
      {"undo", Move::Of(Kind::Undo)},
      {"redo", Move::Of(Kind::Redo)},
      {"reset", Move::Of(Kind::Reset)},
      {"hint", Move::Of(Kind::Hint)},
  };
  for (const Case& c : cases) {
    const MoveReading reading = ReadMove(c.word);
    ASSERT_TRUE(reading.move) << c.word << ": " << reading.error;
    EXPECT_EQ(*reading.move, c.move) << c.word;
    EXPECT_EQ(ToString(c.move), c.word);
  }
  // Leading zeros are read, and written without; a number past any lock
  // stands for a line no lock has.
  EXPECT_EQ(ToString(*ReadMove("U03").move), "U3");
  EXPECT_GT(ReadMove("R99999999999").move->index, 64);
}

TEST(MoveTest, TellsWhyAWordIsNoMove) {
  struct Case {
    std::string word;
    std::string error;
  };
  const char* const kNoMove = " is no move (U3, U, u, @2,1, undo, redo, reset or hint)";
  const std::vector<Case> cases = {
      {"", "an empty word is no move"},
      {"X3", std::string("\"X3\"") + kNoMove},
      {"u3", std::string("\"u3\"") + kNoMove},
      {"Undo", "\"Undo\": U, D, L or R takes a line number, or none"},
      {"U-1", "\"U-1\": U, D, L or R takes a line number, or none"},
      {"U1x", "\"U1x\": U, D, L or R takes a line number, or none"},
      {"@", "\"@\": @ takes a column and a row, as @2,1"},
      {"@2", "\"@2\": @ takes a column and a row, as @2,1"},
      {"@2,", "\"@2,\": @ takes a column and a row, as @2,1"},
      {"@a,1", "\"@a,1\": @ takes a column and a row, as @2,1"},
      {std::string("\x01\xff"), std::string("\"\\x01\\xFF\"") + kNoMove},
  };
  for (const Case& c : cases) {
    const MoveReading reading = ReadMove(c.word);
    EXPECT_FALSE(reading.move) << c.word;
    EXPECT_EQ(reading.error, c.error);
  }
}

TEST(MoveTest, ReadsALineOfMovesOrNamesTheFirstThatIsNone) {
  const MovesReading line = ReadMoves("  U0  l @1,0 undo hint ");
  ASSERT_TRUE(line.moves);
  EXPECT_EQ(ToString(*line.moves), "U0 l @1,0 undo hint");
  EXPECT_EQ(ToString(*ReadMoves("").moves), "");
  const MovesReading wrong = ReadMoves("U0 Q1 W");
  EXPECT_FALSE(wrong.moves);
  EXPECT_EQ(wrong.error, "\"Q1\" is no move (U3, U, u, @2,1, undo, redo, reset or hint)");
  EXPECT_EQ(ToString(MovesOf({{Direction::Left, 0}, {Direction::Up, 2}})), "L0 U2");
}

// A shift of a named line, made with the cursor: the shorter way round to
// the line, then the shift of the cursor's line.
TEST(MoveTest, ByCursorWalksTheShorterWayToTheLine) {
  // Four wide, three high, the cursor at column 0, row 0.
  const LockPuzzle lock = Lock("ABCD/BCDA/CDAB");
  struct Case {
    const char* move;
    const char* by_cursor;
  };
  const std::vector<Case> cases = {
      {"U0", "U"},   {"U1", "r U"}, {"D2", "r r D"},  {"U3", "l U"},    {"L1", "u L"},
      {"R2", "d R"}, {"U4", "U4"},  {"undo", "undo"}, {"@1,1", "@1,1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(ByCursor(lock, *ReadMove(c.move).move)), c.by_cursor) << c.move;
  }
}

}  // namespace
}  // namespace talmeth
