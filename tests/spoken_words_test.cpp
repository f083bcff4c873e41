/*
 * Checks the sentences spoken for a gate, its status, a hint and the trove, comparing the text
 * exactly, so that wording and punctuation count.
 */
#include "game/spoken_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmeth {
namespace {

using Direction = LockPuzzle::Direction;
using Hint = GatePlay::Hint;
using Kind = Hint::Kind;

TEST(SpokenWordsTest, SayWhatTheScreensShow) {
  EXPECT_EQ(SpokenGate(0, "Threshold"), "Gate 1, Threshold.");
  EXPECT_EQ(SpokenGate(7, "Trove Door"), "Gate 8, Trove Door.");
  EXPECT_EQ(SpokenStatus(false, false), "Locked.");
  // While the first flag is false, the second one decides between the two phrases.
  EXPECT_EQ(SpokenStatus(false, true), "No way on.");
  EXPECT_EQ(SpokenStatus(true, false), "Unlocked.");
}

// The hint on a lock of four rows: rows are counted from the top, as seen,
// where the lock counts them from the bottom.
TEST(SpokenWordsTest, SayTheHintAsAPlayerCountsTheLines) {
  struct Case {
    Hint hint;
    std::string spoken;
  };
  const std::vector<Case> cases = {
      {{Kind::Shift, {Direction::Left, 3}, 0, 4}, "Shift row 1 left, 4 to go."},
      {{Kind::Shift, {Direction::Right, 0}, 0, 1}, "Shift row 4 right, 1 to go."},
      {{Kind::Shift, {Direction::Up, 0}, 0, 2}, "Shift column 1 up, 2 to go."},
      {{Kind::Shift, {Direction::Down, 2}, 0, 7}, "Shift column 3 down, 7 to go."},
      {{Kind::Undo, {Direction::Up, 0}, 2, 0}, "Undo 2."},
      {{Kind::Reset, {Direction::Up, 0}, 0, 0}, "Reset."},
      {{Kind::Thinking, {Direction::Up, 0}, 0, 0}, ""},
      {{Kind::Open, {Direction::Up, 0}, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    // The 4 is the number of rows, needed to turn them over: row 3 is spoken as 4 - 3 = 1, while
    // column 2 is simply 2 + 1 = 3.
    EXPECT_EQ(SpokenHint(c.hint, 4), c.spoken);
  }
}

TEST(SpokenWordsTest, SayTheTrovesFigures) {
  RunTally tally;
  tally.play_ms = 247900;
  tally.shifts = 120;
  tally.par = 90;
  tally.undos = 1;
  tally.hints = 0;
  // 247900 ms is 4 minutes 7.9 seconds, and the part second is dropped. A count of 1 takes the
  // singular, 0 the plural.
  EXPECT_EQ(SpokenTrove(tally),
            "The trove. Time 4 minutes 7 seconds. 120 shifts, par 90. 1 undo. 0 hints.");
  tally.play_ms = 3600000 + 2000;
  // The first 42 characters end with the word seconds, which leaves the counts out. After an hour
  // the minutes are spoken even at 0.
  EXPECT_EQ(SpokenTrove(tally).substr(0, 42), "The trove. Time 1 hour 0 minutes 2 seconds");
}

}  // namespace
}  // namespace talmeth
