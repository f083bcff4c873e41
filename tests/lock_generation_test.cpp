/*
 * Checks how a LockPuzzle grows and is scrambled while every change stays reversible. A line of
 * one glyph is added and hidden at once by a shift across it, and that shift goes into a trail, so
 * undoing the trail and clearing leads back to the starting grid. The tests go from a single
 * addition through shuffling and filling to whole generated locks. They also compare random
 * generators by state, which shows how many numbers a call drew, or that it drew none. Fixed seeds
 * keep each run repeatable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/random.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::AddLine;
using testing::Line;
using testing::Lock;
using testing::Undo;
using Direction = LockPuzzle::Direction;

// Glyphs are numbered from 1 in letter order, so D, being 4, does not occur in the grid
// ABC/BCA/CAB and a line of it can be told from the old ones.
constexpr int kGlyphA = 1;
constexpr int kGlyphC = 3;
constexpr int kGlyphD = 4;

// At rest means that no row or column is lined up, so a cascade would have nothing to take away.
bool AtRest(const LockPuzzle& lock) {
  return lock.MatchedRows().empty() && lock.MatchedColumns().empty();
}

TEST(LockGenerationTest, AdditionsOutsideTheLockChangeNothingAndDrawNothing) {
  struct Case {
    std::string text;
    Line line;
    int index;
  };
  // Three lines leave four places for a new one, 0 to 3, so -1 and 4 are the nearest indexes
  // outside. An empty lock refuses even index 0.
  for (const Case& c : std::vector<Case>{{"ABC/BCA/CAB", Line::Row, -1},
                                         {"ABC/BCA/CAB", Line::Row, 4},
                                         {"ABC/BCA/CAB", Line::Column, -1},
                                         {"ABC/BCA/CAB", Line::Column, 4},
                                         {"", Line::Row, 0},
                                         {"", Line::Column, 0}}) {
    LockPuzzle lock = Lock(c.text);
    Rng rng(1);
    // The copy keeps the state before the call; a single number drawn would make the two differ.
    const Rng before = rng;
    LockPuzzle::Trail trail;
    const bool added = AddLine(lock, c.line, rng, c.index, kGlyphD, &trail);
    EXPECT_FALSE(added) << c.text << " " << c.index;
    EXPECT_EQ(lock.ToString(), Lock(c.text).ToString());
    EXPECT_EQ(rng, before);
    EXPECT_TRUE(trail.empty());
  }
}

// The recorded shift, undone, lines the new line up again; the cascade then
// takes exactly that line away.
TEST(LockGenerationTest, AcceptedAdditionIsUndoneByItsRecordedShift) {
  struct Case {
    Line line;
    int index;
  };
  const LockPuzzle start = Lock("ABC/BCA/CAB");
  // Index 0 puts the line before all others, 3 after them and 1 between two of them.
  for (const Case& c : std::vector<Case>{
           {Line::Row, 0}, {Line::Row, 3}, {Line::Row, 1}, {Line::Column, 0}, {Line::Column, 3}}) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
      Rng rng(seed);
      LockPuzzle lock = start;
      LockPuzzle::Trail trail;
      const bool added = AddLine(lock, c.line, rng, c.index, kGlyphD, &trail);
      // This and the size check must stop the test on failure, because trail[0] is read below.
      ASSERT_TRUE(added);
      ASSERT_EQ(trail.size(), 1u);
      // A new row is hidden by shifting a column, since a shift along the row would leave its
      // equal glyphs lined up. A new column is hidden by shifting a row.
      EXPECT_EQ(LockPuzzle::Vertical(trail[0].direction), c.line == Line::Row);
      EXPECT_TRUE(AtRest(lock));
      EXPECT_EQ(lock.cursor_x(), 0);
      EXPECT_EQ(lock.cursor_y(), 0);
      const Direction back = Opposite(trail[0].direction);
      if (c.line == Line::Row) {
        lock.ShiftColumn(back, trail[0].index);
        EXPECT_TRUE(lock.RowClear(c.index));
        EXPECT_EQ(lock.GetGlyph(0, c.index), kGlyphD);
      } else {
        lock.ShiftRow(back, trail[0].index);
        EXPECT_TRUE(lock.ColumnClear(c.index));
        EXPECT_EQ(lock.GetGlyph(c.index, 0), kGlyphD);
      }
      lock.ClearAll();
      EXPECT_TRUE(lock.SameGrid(start));
    }
  }
}

TEST(LockGenerationTest, AdditionThatNoShiftCanHideIsTakenOutAgain) {
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    Rng rng(seed);
    LockPuzzle lock = Lock("AB");
    LockPuzzle::Trail trail;
    // The row AA under AB cannot be hidden: shifting the first column, A over A, changes nothing,
    // and shifting the second turns B over A into A over B, which lines up AA at the top.
    EXPECT_FALSE(lock.AddRow(rng, 1, kGlyphA, &trail));
    EXPECT_EQ(lock.ToString(), "AB:0,0");
    EXPECT_TRUE(trail.empty());
    // A row of C can be hidden: AB over CC becomes CB over AC when the first column shifts. The
    // trail is still empty from the refused addition, so it ends with one entry.
    EXPECT_TRUE(lock.AddRow(rng, 1, kGlyphC, &trail));
    EXPECT_EQ(trail.size(), 1u);
  }
}

TEST(LockGenerationTest, ShuffleMakesOneAttemptFewerThanItsCount) {
  struct Case {
    int count;
    unsigned long long outputs;
  };
  // Each attempt takes two numbers here: a count of 5 makes four attempts and draws 8, while
  // counts of 1 and below draw nothing.
  for (const Case& c : std::vector<Case>{{-1, 0}, {0, 0}, {1, 0}, {2, 2}, {5, 8}}) {
    Rng rng(1);
    Rng expected = rng;
    expected.discard(c.outputs);
    LockPuzzle lock = Lock("ABCD/BCDA/CDAB/DABC");
    LockPuzzle::Trail trail;
    lock.StableShuffle(rng, c.count, &trail);
    EXPECT_EQ(rng, expected) << c.count;
    EXPECT_TRUE(AtRest(lock));
    LockPuzzle undone = lock;
    Undo(undone, trail);
    EXPECT_TRUE(undone.SameGrid(Lock("ABCD/BCDA/CDAB/DABC"))) << c.count;
  }
}

TEST(LockGenerationTest, FillStopsWithoutDrawingWhenNothingCanOrNeedBeAdded) {
  struct Case {
    std::string text;
    int width, height;
    bool filled;
  };
  // A lock already as large as asked counts as filled and is never cut down, as with three columns
  // where two are wanted. An empty or one-glyph lock cannot grow, so it reports failure.
  for (const Case& c : std::vector<Case>{{"", 3, 3, false},
                                         {"A", 3, 3, false},
                                         {"", 0, 0, true},
                                         {"A", 1, 1, true},
                                         {"AB/CD", 2, 2, true},
                                         {"ABC/BCA/CAB", 2, 3, true},
                                         {"AB", 1, 1, true}}) {
    Rng rng(1);
    const Rng before = rng;
    LockPuzzle lock = Lock(c.text);
    EXPECT_EQ(lock.FillTo(rng, c.width, c.height, kGlyphD), c.filled) << c.text;
    EXPECT_EQ(lock.ToString(), Lock(c.text).ToString());
    EXPECT_EQ(rng, before) << c.text;
  }
}

// With one glyph every row added to "AB" lines up with a row or column of the
// lock, whichever way it is shifted.
TEST(LockGenerationTest, GenerationGivesUpAfterAdditionsKeepFailing) {
  Rng rng(1);
  const LockPuzzle from = Lock("AB");
  // The last argument is the highest glyph number allowed, so passing 1 leaves only A to add.
  EXPECT_FALSE(LockPuzzle::Generate(rng, from, 2, 2, kGlyphA).has_value());
  EXPECT_EQ(from.ToString(), "AB:0,0");
  LockPuzzle lock = from;
  EXPECT_FALSE(lock.FillTo(rng, 2, 2, kGlyphA));
  // The failed additions were taken out again, so the one row is left.
  EXPECT_EQ(lock.height(), 1);
}

// Templates of several shapes grown to several sizes: each lock that comes
// out is the size asked for, at rest, with the template's cursor, and its
// recorded shifts undone lead back to the template.
TEST(LockGenerationTest, GeneratedLocksAreAtRestAndUndoToTheirTemplate) {
  struct Case {
    std::string from;
    int width, height, glyphs;
  };
  constexpr std::uint32_t kSeeds = 300;
  for (const Case& c : std::vector<Case>{{"AB", 3, 3, 4},
                                         {"A/B", 4, 3, 3},
                                         {"ABC", 5, 2, 5},
                                         {"AB/CD", 6, 6, 4},
                                         {"ABC/DCE/BDE", 8, 8, 6},
                                         {"AB", 2, 5, 3}}) {
    const LockPuzzle from = Lock(c.from);
    int generated = 0;
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
      Rng rng(seed);
      LockPuzzle::Trail trail;
      const std::optional<LockPuzzle> lock =
          LockPuzzle::Generate(rng, from, c.width, c.height, c.glyphs, &trail);
      // Generation may give up on a seed, which is no failure here; the count after the loop makes
      // sure that some seeds succeeded.
      if (!lock) {
        continue;
      }
      ++generated;
      const std::string context = c.from + " seed " + std::to_string(seed);
      ASSERT_EQ(lock->width(), c.width) << context;
      ASSERT_EQ(lock->height(), c.height) << context;
      ASSERT_TRUE(AtRest(*lock)) << context;
      ASSERT_EQ(lock->cursor_x(), 0) << context;
      ASSERT_EQ(lock->cursor_y(), 0) << context;
      for (const LockPuzzle::Row& row : lock->grid()) {
        for (const int glyph : row) {
          // The template's own glyphs are checked too, so the limit must cover them: AB/CD needs
          // at least 4.
          ASSERT_TRUE(glyph >= 1 && glyph <= c.glyphs) << context;
        }
      }
      LockPuzzle undone = *lock;
      Undo(undone, trail);
      ASSERT_TRUE(undone.SameGrid(from)) << context;
    }
    EXPECT_GT(generated, 0) << c.from;
  }
}

TEST(LockGenerationTest, RecordingTheTrailChangesNeitherLockNorDraws) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Rng plain(seed);
    Rng recorded(seed);
    LockPuzzle::Trail trail;
    const auto without = LockPuzzle::Generate(plain, Lock("AB/CD"), 5, 5, 4);
    const auto with = LockPuzzle::Generate(recorded, Lock("AB/CD"), 5, 5, 4, &trail);
    // Both must agree before the strings are compared, as the check below looks at only one of
    // them before reading both.
    ASSERT_EQ(without.has_value(), with.has_value());
    if (without) {
      EXPECT_EQ(without->ToString(), with->ToString());
    }
    // Compared even when generation gave up, so failed runs must draw equally as well.
    EXPECT_EQ(plain, recorded);
  }
}

}  // namespace
}  // namespace talmeth
