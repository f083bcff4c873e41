/*
 * Checks the text form of a lock and the one-byte moves applied to it. Tables of cases build a
 * lock from text, act on it and compare the grid or what ToString writes. Letters stand for
 * glyphs, slashes part the rows, and the cursor follows a colon.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using namespace std::string_literals;

TEST(LockTextTest, ReadingSkipsMeaninglessBytesAndEmptyRowsAndRejectsRaggedRows) {
  // No written text means the lock is refused, as for rows of unequal length; an empty text is a
  // valid lock without cells.
  struct Case {
    std::string text;
    std::optional<std::string> written;
  };
  // The fourth case holds the bytes just before and after each letter range. The s suffix keeps
  // the zero byte from ending the string.
  for (const Case& c : std::vector<Case>{
           {"", ""},
           {"///", ""},
           {"12:3,4 \n-", ""},
           {"@[`{", ""},
           {"AB", "AB:0,0"},
           {"ab", "AB:0,0"},
           {"aB/Cd", "AB/CD:0,0"},
           {"//AB//CD//", "AB/CD:0,0"},
           {"AB/CD:3,1", "AB/CD:0,0"},
           {"A B\n/C-D", "AB/CD:0,0"},
           {"A\0B\xC1\xFF"s, "AB:0,0"},
           {"Z/z", "Z/Z:0,0"},
           {"ABC/DE", std::nullopt},
           {"AB/CDE", std::nullopt},
           {"AB/CD/E", std::nullopt},
           {"A/BC/D", std::nullopt},
       }) {
    const std::optional<LockPuzzle> lock = LockPuzzle::FromString(c.text);
    ASSERT_EQ(lock.has_value(), c.written.has_value()) << c.text;
    if (lock) {
      EXPECT_EQ(lock->ToString(), *c.written) << c.text;
    }
  }
}

TEST(LockTextTest, FirstRowOfTheTextIsTheTopRow) {
  struct Case {
    std::string text;
    int width, height, x, y, glyph;
  };
  // Row 0 is the bottom one and A is glyph 1, so in A/B the cell 0,1 holds 1 and the cell 0,0
  // holds 2.
  for (const Case& c : std::vector<Case>{{"A/B", 1, 2, 0, 1, 1},
                                         {"A/B", 1, 2, 0, 0, 2},
                                         {"ABC/DCE/BDE", 3, 3, 0, 0, 2},
                                         {"ABC/DCE/BDE", 3, 3, 2, 2, 3},
                                         {"AB", 2, 1, 1, 0, 2},
                                         {"", 0, 0, 0, 0, 0}}) {
    const LockPuzzle lock = Lock(c.text);
    EXPECT_EQ(lock.width(), c.width) << c.text;
    EXPECT_EQ(lock.height(), c.height) << c.text;
    EXPECT_EQ(lock.GetGlyph(c.x, c.y), c.glyph) << c.text;
  }
}

TEST(LockTextTest, WrittenFormEndsWithTheCursorAndReadsBackToTheSameGrid) {
  LockPuzzle lock = Lock("ABC/BCA/CAB");
  lock.ApplyMoves("rru");
  EXPECT_EQ(lock.ToString(), "ABC/BCA/CAB:2,1");
  EXPECT_EQ(LockPuzzle().ToString(), "");
  for (const std::string text : {"ABC/BCA/CAB", "A", "ABCDEF", "A/B/C", "XYZ/xyz"}) {
    const LockPuzzle read_back = Lock(Lock(text).ToString());
    EXPECT_TRUE(read_back.SameGrid(Lock(text))) << text;
    EXPECT_EQ(read_back.cursor_x(), 0);
    EXPECT_EQ(read_back.cursor_y(), 0);
  }
}

TEST(LockTextTest, GlyphsOutsideTheAlphabetAreNotWrittenAsLetters) {
  // Glyphs 0 and 27 are written as the neighbours of A and Z, which reading skips, so the row
  // comes back one cell wide.
  const LockPuzzle lock({{0, 27, 1}});
  EXPECT_EQ(lock.ToString(), "@[A:0,0");
  EXPECT_EQ(Lock(lock.ToString()).ToString(), "A:0,0");
}

TEST(LockTextTest, MovesRunTheCascadeAfterEveryByte) {
  struct Case {
    std::string text;
    std::string moves;
    std::string expected;
  };
  // Upper case shifts the line under the cursor and wraps it: U turns the first column from A, B,
  // C to B, C, A, read downwards. A byte that is no move still runs the cascade, so x clears the
  // column of A from AA/AB. L makes AB/AB, whose two uniform columns both go.
  for (const Case& c : std::vector<Case>{
           {"AA/AB", "", "AA/AB:0,0"},
           {"AA/AB", "x", "A/B:0,0"},
           {"AA/AB", "u", "A/B:0,1"},
           {"ABC/BCA/CAB", "x", "ABC/BCA/CAB:0,0"},
           {"ABC/BCA/CAB", "uu", "ABC/BCA/CAB:0,2"},
           {"ABC/BCA/CAB", "uuu", "ABC/BCA/CAB:0,0"},
           {"ABC/BCA/CAB", "U", "BBC/CCA/AAB:0,0"},
           {"ABC/BCA/CAB", "UD", "ABC/BCA/CAB:0,0"},
           {"ABC/BCA/CAB", "R", "ABC/BCA/BCA:0,0"},
           {"ABC/BCA/CAB", "r", "ABC/BCA/CAB:1,0"},
           {"ABC/BCA/CAB", "ru", "ABC/BCA/CAB:1,1"},
           {"ABC/BCA/CAB", "RL", "ABC/BCA/CAB:0,0"},
           {"AB/BA", "L", ""},
           {"AB/BA", "LUrRd", ""},
       }) {
    LockPuzzle lock = Lock(c.text);
    lock.ApplyMoves(c.moves);
    EXPECT_EQ(lock.ToString(), c.expected) << c.text << " " << c.moves;
  }
}

}  // namespace
}  // namespace talmeth
