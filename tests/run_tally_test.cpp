/*
 * Checks the figures kept for a run: a table of times is turned into clock text, and two gates
 * played through scripted moves are added to one tally, whose sums must match what the gates
 * counted.
 */
#include "game/model/run_tally.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/model/gate_play.h"
#include "game/model/lock_puzzle.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using Direction = LockPuzzle::Direction;

TEST(RunTallyTest, ClockTextReadsLikeAStopwatch) {
  const struct {
    double ms;
    const char* text;
  } cases[] = {
      {0, "0:00"},
      {999, "0:00"},
      {59999, "0:59"},
      {60000, "1:00"},
      {12 * 60000 + 34000 + 999, "12:34"},
      {3600000 - 1, "59:59"},
      {3600000, "1:00:00"},
      {(27 * 3600 + 5 * 60 + 9) * 1000.0, "27:05:09"},
      {-5000, "0:00"},
      {std::numeric_limits<double>::quiet_NaN(), "0:00"},
      {std::numeric_limits<double>::infinity(), "0:00"},
  };
  // Part seconds are cut, not rounded: 754999 ms reads 12:34. The hours field appears from 3600000
  // ms on, and negative, NaN and infinite times read 0:00.
  for (const auto& c : cases) {
    EXPECT_EQ(ClockText(c.ms), c.text) << c.ms << " ms";
  }
}

TEST(RunTallyTest, AddsWhatEachGateCounted) {
  GatePlay first(Lock("AB/CD"), Lock("E"), {});
  first.Shift(Direction::Right);
  first.Shift(Direction::Up);
  ASSERT_TRUE(first.Undo());
  GatePlay second(Lock("AB/CD"), Lock("E"), {});
  second.Shift(Direction::Left);
  ASSERT_TRUE(second.Undo());
  ASSERT_TRUE(second.Redo());
  second.AskHint(1);

  RunTally tally;
  tally.Add(first);
  tally.Add(second);
  EXPECT_EQ(tally.shifts, first.shifts_made() + second.shifts_made());
  // The first gate gives 2, although one of its shifts was undone, and the second gives 1.
  EXPECT_EQ(tally.shifts, 3) << "a redo is no new shift";
  EXPECT_EQ(tally.undos, 2);
  EXPECT_EQ(tally.hints, second.hints_asked());
  EXPECT_EQ(tally.play_ms, 0) << "the time is the screen's to set";
}

}  // namespace
}  // namespace talmeth
