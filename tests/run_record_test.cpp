#include "game/model/run_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/model/move.h"
#include "game/model/run_generator.h"
#include "game/model/run_play.h"

namespace talmeth {
namespace {

TEST(RunRecordTest, ReadsBackWhatItWrites) {
  RunRecord record;
  record.seed = 4294967295u;
  record.Add(0, Move::ShiftLine({LockPuzzle::Direction::Down, 0}));
  record.Add(1, Move::Cursor(LockPuzzle::Direction::Right));
  record.Add(1, Move::Of(Move::Kind::Undo));
  record.Add(1, Move::Of(Move::Kind::Hint));
  EXPECT_EQ(ToString(record), "4294967295|D0|r undo hint");
  const std::optional<RunRecord> read = ReadRunRecord(ToString(record));
  ASSERT_TRUE(read);
  EXPECT_EQ(ToString(*read), ToString(record));
  // A gate with no moves yet, and a run with no gate begun.
  EXPECT_EQ(ToString(ReadRunRecord("7|U0|").value()), "7|U0|");
  EXPECT_EQ(ToString(ReadRunRecord("7").value()), "7");
}

// What a page's storage holds may be anything: none of these is a record.
TEST(RunRecordTest, RefusesWhatIsNoRecord) {
  for (const char* text : {"", "|U0", "x|U0", "-1|U0", "4294967296|U0", "12345678901", "7|U0|Q9",
                           "7|U0 |@1|", "7 |U0"}) {
    EXPECT_FALSE(ReadRunRecord(text)) << text;
  }
}

// A player's moves on the first gates, kept as they were made, bring back
// the same gate, lock and history on a run of the same seed; moves that do
// not fit the run bring back nothing whole.
TEST(RunRecordTest, ReplayedBringsBackTheGateTheLockAndTheHistory) {
  constexpr std::uint32_t kSeed = 2069;
  RunGenerator run(kSeed);
  run.Generate();
  RunPlay played(run);
  RunRecord record{kSeed, {{}}};
  const auto make = [&](const Move& move) {
    if (played.Apply(move).done) {
      record.Add(played.gate(), move);
    }
  };
  for (int gate = 0; gate < 3; ++gate) {
    for (const Move& move : MovesOf(run.ways[static_cast<std::size_t>(gate)])) {
      make(move);
    }
    ASSERT_TRUE(played.play().open());
    played.PassGate();
  }
  for (const char* move : {"r", "U", "u", "L", "undo", "undo", "redo", "hint", "R0"}) {
    make(*ReadMove(move).move);
  }
  // A gate just begun, with no move made on it yet, comes back too.
  RunPlay begun(run);
  RunRecord opened{kSeed, {MovesOf(run.ways[0]), {}}};
  ASSERT_TRUE(Replay(opened, begun));
  EXPECT_EQ(begun.gate(), 1);

  // The run keeps the same record itself.
  EXPECT_EQ(ToString(played.record()), ToString(record));

  RunPlay replayed(run);
  ASSERT_TRUE(Replay(ReadRunRecord(ToString(record)).value(), replayed));
  EXPECT_EQ(replayed.gate(), played.gate());
  EXPECT_EQ(replayed.play().lock().ToString(), played.play().lock().ToString());
  EXPECT_EQ(replayed.play().undo_depth(), played.play().undo_depth());
  EXPECT_EQ(replayed.play().redo_depth(), played.play().redo_depth());
  EXPECT_EQ(replayed.play().hints_asked(), played.play().hints_asked());
  EXPECT_EQ(replayed.tally().shifts, played.tally().shifts);

  // A gate not opened before the next one begins, and a move refused.
  RunRecord unopened = record;
  unopened.gates[0].pop_back();
  RunPlay refused(run);
  EXPECT_FALSE(Replay(unopened, refused));
  RunRecord outside{kSeed, {{Move::ShiftLine({LockPuzzle::Direction::Up, 9})}}};
  RunPlay outside_run(run);
  EXPECT_FALSE(Replay(outside, outside_run));
}

}  // namespace
}  // namespace talmeth
