/*
 * Drives RunPlay through generated and hand-made runs. Moves go to the gate in play through Apply;
 * once its lock is open, PassGate adds the gate to the tally and moves on to the next, or finishes
 * the run after the last. The hand-made runs cover what generated ones do not: no gates, locks
 * without a solution, and an empty lock.
 */
#include "game/model/run_play.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/run_generator.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using Direction = LockPuzzle::Direction;

// A run of hand-made gates, each a lock and its solution in text form.
RunGenerator HandMade(const std::vector<std::pair<std::string, std::string>>& gates) {
  // Generate is not called, so the run holds just the pairs given, each lock at the same index as
  // its solution.
  RunGenerator run(0);
  for (const auto& [lock, solution] : gates) {
    run.puzzles.push_back(Lock(lock));
    run.solutions.push_back(Lock(solution));
  }
  return run;
}

TEST(RunPlayTest, PlaysEveryGateOfAGeneratedRunByItsWayToTheEnd) {
  RunGenerator run(11);
  run.Generate();
  RunPlay play(run);
  ASSERT_EQ(play.gate_count(), kGateCount);

  int shifts = 0;
  int par = 0;
  for (int gate = 0; gate < kGateCount; ++gate) {
    SCOPED_TRACE(gate);
    ASSERT_FALSE(play.finished());
    EXPECT_EQ(play.gate(), gate);
    EXPECT_EQ(play.name(), run.GetName(gate));
    EXPECT_TRUE(play.play().lock().SameGrid(run.puzzles[gate]));
    EXPECT_TRUE(play.play().key().SameGrid(run.solutions[gate]));
    EXPECT_EQ(play.tally().shifts, shifts) << "the gate in play is not yet counted";
    par += play.play().par();
    for (const LockPuzzle::Step& step : run.ways[gate]) {
      // Adds up the shifts that were done, to compare with the tally once the gate is passed.
      shifts += play.Apply(Move::ShiftLine(step)).done ? 1 : 0;
    }
    ASSERT_TRUE(play.play().open());
    // The answer tells whether another gate follows: true for gates 0 to 6, false for gate 7,
    // which is still counted.
    EXPECT_EQ(play.PassGate(), gate + 1 < kGateCount);
  }
  EXPECT_TRUE(play.finished());
  EXPECT_EQ(play.tally().shifts, shifts);
  EXPECT_EQ(play.tally().par, par);
  EXPECT_FALSE(play.PassGate()) << "a finished run stays finished";
  EXPECT_EQ(play.tally().shifts, shifts) << "and counts nothing more";
}

TEST(RunPlayTest, CountsTheGatesThatHaveBothALockAndASolution) {
  // In the last case three locks meet two solutions, which makes two gates.
  const struct {
    std::vector<std::pair<std::string, std::string>> gates;
    std::size_t extra_locks;
    int gate_count;
  } cases[] = {
      {{}, 0, 0},
      {{{"AB", "A"}}, 0, 1},
      {{{"AB", "A"}, {"A/B", "B"}}, 1, 2},
  };
  for (const auto& c : cases) {
    RunGenerator run = HandMade(c.gates);
    for (std::size_t i = 0; i < c.extra_locks; ++i) {
      run.puzzles.push_back(Lock("AB"));
    }
    const RunPlay play(run);
    EXPECT_EQ(play.gate_count(), c.gate_count) << c.gates.size() << " gates";
    // With no gate to play, the run is finished from the start.
    EXPECT_EQ(play.finished(), c.gate_count == 0);
  }
}

TEST(RunPlayTest, MovesActOnTheGateInPlayAndUndoStopsAtItsStart) {
  // The first gate opens without a move, so the test reaches the second at once with no history
  // behind it.
  const RunGenerator run = HandMade({{"", ""}, {"ABC/BCA", "A"}});
  RunPlay play(run);
  ASSERT_TRUE(play.play().open()) << "an empty lock with an empty key is open";
  ASSERT_TRUE(play.PassGate());
  EXPECT_EQ(play.name(), "Pilgrimage");

  EXPECT_FALSE(play.Apply(Move::Of(Move::Kind::Undo)).done) << "nothing done on this gate yet";
  EXPECT_TRUE(play.Apply(Move::ShiftLine({Direction::Right, 0})).done);
  EXPECT_FALSE(play.play().lock().SameGrid(run.puzzles[1]));
  // The refused undo left no entry, so the shift is the single step to take back.
  EXPECT_EQ(play.play().undo_depth(), 1u);
  EXPECT_TRUE(play.Apply(Move::Of(Move::Kind::Undo)).done);
  EXPECT_TRUE(play.play().lock().SameGrid(run.puzzles[1]));
}

}  // namespace
}  // namespace talmeth
