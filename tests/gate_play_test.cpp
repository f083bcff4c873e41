#include "game/model/gate_play.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/hint_search.h"
#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/random.h"
#include "game/model/run_generator.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using testing::ShortestByBreadth;
using Direction = LockPuzzle::Direction;
using Hint = GatePlay::Hint;
using Kind = Hint::Kind;

constexpr int kGates = kGateCount;
// Runs whose every gate is played from its start lock. Each detour costs a
// stuck test or a search, some twenty times slower in the builds without
// optimisation (the sanitizers' among them), which take fewer.
constexpr std::uint32_t kSeeds = 300;
#ifdef NDEBUG
constexpr std::uint32_t kDetourSeeds = 120;
#else
constexpr std::uint32_t kDetourSeeds = 16;
#endif
constexpr int kLongestDetour = 10;
// The asks one hint can take: the shortening of the gate's way before the
// first, which on the largest gates takes a few hundred slices, then a
// search's budget in slices, and the answer.
constexpr int kMostAsks = 1000;

// Moves written as text; the text must be moves.
std::vector<Move> Moves(const std::string_view text) { return ReadMoves(text).moves.value(); }

// Steps written as moves: "L0 U2" is row 0 left, then column 2 up.
LockPuzzle::Trail Steps(const std::string_view text) {
  LockPuzzle::Trail steps;
  for (const Move& move : Moves(text)) {
    steps.push_back({move.direction, move.index});
  }
  return steps;
}

std::string Describe(const LockPuzzle::Step& step) { return ToString(Move::ShiftLine(step)); }

std::string Describe(const LockPuzzle::Trail& steps) { return ToString(MovesOf(steps)); }

int Lines(const LockPuzzle& lock, const Direction d) {
  return LockPuzzle::Vertical(d) ? lock.width() : lock.height();
}

// Moves the cursor onto the step's line, as a player would.
void MoveTo(GatePlay& play, const LockPuzzle::Step& step) {
  for (const Move& move : ByCursor(play.lock(), Move::ShiftLine(step))) {
    if (move.kind == Move::Kind::Cursor) {
      play.Apply(move);
    }
  }
}

void Play(GatePlay& play, const LockPuzzle::Step& step) { play.Apply(Move::ShiftLine(step)); }

// Asks for the hint and asks again while the search goes on.
Hint Answer(GatePlay& play) {
  Hint hint = play.AskHint(kHintStatesPerSlice);
  for (int asks = 1; hint.kind == Kind::Thinking && asks < kMostAsks; ++asks) {
    hint = play.ContinueHint(kHintStatesPerSlice);
  }
  return hint;
}

// A player who does nothing but what the hint says, until the lock opens.
// Every hint must be one the lock allows and must lead to a lock whose hint
// is known at once; and the player must get there within most_steps (a shift,
// a reset or one undo each).
::testing::AssertionResult OpenByHints(GatePlay& play, const std::size_t most_steps) {
  std::size_t steps = 0;
  std::set<std::string> passed = {play.lock().ToString()};
  while (!play.open()) {
    const std::string at = " at " + play.lock().ToString() + " after " + std::to_string(steps);
    if (steps >= most_steps) {
      return ::testing::AssertionFailure() << "still closed after " << steps << " steps" << at;
    }
    const Hint hint = Answer(play);
    switch (hint.kind) {
      case Kind::Open:
        return ::testing::AssertionFailure() << "Open on a closed lock" << at;
      case Kind::Thinking:
        return ::testing::AssertionFailure()
               << "still thinking after " << kMostAsks << " asks" << at;
      case Kind::Shift: {
        const LockPuzzle::Step step = hint.step;
        if (step.index < 0 || step.index >= Lines(play.lock(), step.direction) ||
            !play.CanShift(step.direction)) {
          return ::testing::AssertionFailure()
                 << "shift " << Describe(step) << " not allowed" << at;
        }
        Play(play, step);
        ++steps;
        break;
      }
      case Kind::Undo:
        if (hint.undos == 0 || hint.undos > play.undo_depth()) {
          return ::testing::AssertionFailure()
                 << "undo " << hint.undos << " of " << play.undo_depth() << at;
        }
        for (std::size_t undo = 0; undo < hint.undos; ++undo) {
          play.Undo();
        }
        steps += hint.undos;
        break;
      case Kind::Reset:
        play.Reset();
        ++steps;
        if (!play.lock().SameGrid(play.start())) {
          return ::testing::AssertionFailure() << "reset left " << play.lock().ToString();
        }
        break;
    }
    // Every lock a hint leads to can still open, and a shift the hint asks
    // for never comes back to a lock passed before.
    if (play.stuck()) {
      return ::testing::AssertionFailure()
             << "the hint led to " << play.lock().ToString() << ", which is stuck" << at;
    }
    if (hint.kind == Kind::Shift && !passed.insert(play.lock().ToString()).second) {
      return ::testing::AssertionFailure()
             << "the hint led back to " << play.lock().ToString() << at;
    }
  }
  return ::testing::AssertionSuccess();
}

// A small gate written out: the way's locks are ACB/CCB/CBC, AB/CB/BC, CB/AC
// and the key AB.
struct SmallGate {
  LockPuzzle start = Lock("ACB/CCB/CBC");
  LockPuzzle key = Lock("AB");
  LockPuzzle::Trail way = Steps("L0 U0 U0");

  // The way as written, not made shorter, so that its locks are the known
  // ones the cases go back to.
  GatePlay Play() const { return GatePlay(start, key, way, GatePlay::Way::Shortened); }
};

// --- The hint-only player on generated runs --------------------------------

// A gate's play with its way made short, as before the first hint.
GatePlay ShortenedPlay(const RunGenerator& run, const int gate) {
  GatePlay play(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
  while (!play.Think(kHintStatesPerSlice)) {
  }
  return play;
}

// From the start lock the hints count down a way to the key, one shift
// less each, past no lock twice. On the gates of up to 16 cells that way is
// a shortest one, and known to be; on the larger gates it is several times shorter than the way the
// lock was grown by, on average no longer than the figures below.
TEST(GatePlayTest, FromTheStartLockHintsCountDownAShortWay) {
#ifdef NDEBUG
  constexpr std::uint32_t kSmallSeeds = 60;
  constexpr std::uint32_t kLargeSeeds = 24;
#else
  // Too few for a mean: the ways are checked, their lengths not.
  constexpr std::uint32_t kSmallSeeds = 8;
  constexpr std::uint32_t kLargeSeeds = 2;
#endif
  constexpr bool kMeansTold = kLargeSeeds >= 24;
  constexpr std::size_t kMostBreadth = 400000;
  // Mean hinted shifts from the start lock of the gates of 5 by 5 to 8 by 8
  // (6.5, 14, 20.5 and 28.8 on these seeds); the ways as grown are about 39,
  // 53, 76 and 89.
  const std::vector<double> kMostMeanSteps = {8, 16, 23, 30};
  std::vector<double> steps_sum(kGates, 0);
  std::vector<int> plays(kGates, 0);
  for (std::uint32_t seed = 0; seed < kSmallSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    for (int g = 0; g < kGates; ++g) {
      const bool small = run.puzzles[g].width() * run.puzzles[g].height() <= kShortestSearchCells;
      if (!small && seed >= kLargeSeeds) {
        continue;
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + " gate " + std::to_string(g));
      GatePlay play = ShortenedPlay(run, g);
      const int par = play.par();
      std::set<std::string> passed = {play.lock().ToString()};
      for (int to_go = par; to_go > 0; --to_go) {
        const Hint hint = Answer(play);
        ASSERT_EQ(hint.kind, Kind::Shift);
        ASSERT_EQ(hint.to_go, to_go);
        Play(play, hint.step);
        ASSERT_TRUE(passed.insert(play.lock().ToString()).second) << play.lock().ToString();
      }
      ASSERT_TRUE(play.open());
      EXPECT_EQ(play.AskHint(kHintStatesPerSlice).kind, Kind::Open);
      steps_sum[static_cast<std::size_t>(g)] += par;
      ++plays[static_cast<std::size_t>(g)];
      if (small) {
        EXPECT_TRUE(play.shortest_known());
        const int shortest = ShortestByBreadth(run.puzzles[g], run.solutions[g], kMostBreadth);
        if (shortest >= 0) {
          EXPECT_EQ(par, shortest);
        }
      }
    }
  }
  for (int g = 4; kMeansTold && g < kGates; ++g) {
    const double mean = steps_sum[static_cast<std::size_t>(g)] / plays[static_cast<std::size_t>(g)];
    EXPECT_LE(mean, kMostMeanSteps[static_cast<std::size_t>(g - 4)]) << "gate " << g;
  }
}

class HintOnlyPlayerTest : public ::testing::TestWithParam<int> {};

// Off the known way by 1 to 10 random shifts, from the start or some way
// along it: hints alone open the gate, by a search's way back, by undo or by
// reset, within the way, the detour and a search's few extra shifts.
TEST_P(HintOnlyPlayerTest, OpensTheGateFromAnyDetour) {
  const int gate = GetParam();
  // These detours take at most 3 steps more than the way and the detour: a
  // way back found by the search is seldom longer than the detour it takes
  // back. A hint leading in circles would take hundreds.
  constexpr std::size_t kMostExtraSteps = 10;
  const std::uint32_t seeds = gate >= 4 ? kDetourSeeds / 4 : kDetourSeeds;
  for (std::uint32_t seed = 0; seed < seeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    const GatePlay shortened = ShortenedPlay(run, gate);
    const LockPuzzle::Trail way = shortened.way();
    Rng rng(seed * kGates + static_cast<std::uint32_t>(gate));
    for (const bool from_start : {true, false}) {
      const int along = from_start ? 0 : Uniform(rng, 1, static_cast<int>(way.size()));
      const int detour = Uniform(rng, 1, kLongestDetour);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(along) +
                   " steps along, detour of " + std::to_string(detour));
      GatePlay play(run.puzzles[gate], run.solutions[gate], way, GatePlay::Way::Shortened);
      for (int step = 0; step < along && !play.open(); ++step) {
        Play(play, way[static_cast<std::size_t>(step)]);
      }
      LockPuzzle::Trail detoured;
      while (static_cast<int>(detoured.size()) < detour && !play.open() &&
             (play.CanShift(Direction::Up) || play.CanShift(Direction::Left))) {
        const auto d = static_cast<Direction>(Uniform(rng, 0, 3));
        const LockPuzzle::Step step{d, Uniform(rng, 0, Lines(play.lock(), d) - 1)};
        if (play.CanShift(d)) {
          Play(play, step);
          detoured.push_back(step);
        }
      }
      SCOPED_TRACE("detour " + Describe(detoured));
      EXPECT_TRUE(OpenByHints(play, way.size() + detoured.size() + kMostExtraSteps));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gates, HintOnlyPlayerTest, ::testing::Range(0, kGates),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Gate" + std::to_string(info.param);
                         });

// Asked afresh after every shift, as talmeth-run asks, by a play that knows
// only the shifts made: each answer leads on, never back to a lock passed,
// and the hints open the gate. Two answers that each lead to the other's
// lock, which a search from each could give, would go round for ever.
TEST(GatePlayTest, AskedAfreshTheHintsLeadOnAndOpenTheGate) {
#ifdef NDEBUG
  const std::vector<std::uint32_t> seeds = {2069, 1, 2, 3};
#else
  const std::vector<std::uint32_t> seeds = {2069};
#endif
  constexpr int kDetourShifts = 6;
  constexpr std::size_t kMostExtraSteps = 20;
  for (const std::uint32_t seed : seeds) {
    RunGenerator run(seed);
    run.Generate();
    for (int gate = 3; gate < kGates; ++gate) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " gate " + std::to_string(gate));
      const LockPuzzle::Trail way = ShortenedPlay(run, gate).way();
      const auto fresh = [&](const LockPuzzle::Trail& shifts) {
        GatePlay play(run.puzzles[gate], run.solutions[gate], way, GatePlay::Way::Shortened);
        for (const LockPuzzle::Step& step : shifts) {
          Play(play, step);
        }
        return play;
      };
      Rng rng(seed);
      LockPuzzle::Trail shifts;
      while (static_cast<int>(shifts.size()) < kDetourShifts) {
        const auto d = static_cast<Direction>(Uniform(rng, 0, 3));
        const GatePlay play = fresh(shifts);
        if (play.CanShift(d)) {
          shifts.push_back({d, Uniform(rng, 0, Lines(play.lock(), d) - 1)});
        }
      }
      std::set<std::string> passed;
      GatePlay play = fresh(shifts);
      while (!play.open() && shifts.size() < kDetourShifts + way.size() + kMostExtraSteps) {
        ASSERT_TRUE(passed.insert(play.lock().ToString()).second)
            << "back at " << play.lock().ToString() << " after " << Describe(shifts);
        const Hint hint = Answer(play);
        ASSERT_TRUE(hint.kind == Kind::Shift || hint.kind == Kind::Undo ||
                    hint.kind == Kind::Reset);
        if (hint.kind == Kind::Shift) {
          shifts.push_back(hint.step);
        } else {
          // Back in the history: what was passed on the way there is behind.
          ASSERT_LE(hint.undos, shifts.size());
          shifts.resize(hint.kind == Kind::Undo ? shifts.size() - hint.undos : 0);
          passed.clear();
        }
        play = fresh(shifts);
      }
      EXPECT_TRUE(play.open()) << Describe(shifts);
    }
  }
}

// --- The hint on a stuck lock ----------------------------------------------

// Shifts played on the small gate, "reset" and "hint" among them, then the
// hint, which must take the player back to `back`.
struct StuckCase {
  std::string name;
  std::vector<std::string> actions;
  Kind kind;
  std::size_t undos;
  std::string back;
};

TEST(GatePlayTest, HintOnAStuckLockGoesBackToTheLatestLockWithAKnownWay) {
  const std::vector<StuckCase> cases = {
      // One undo is as near as a reset, and says so.
      {"the key's B cleared away, from the start", {"R0"}, Kind::Undo, 1, "ACB/CCB/CBC"},
      {"one step along the way", {"L0", "L0"}, Kind::Undo, 1, "AB/CB/BC"},
      {"two steps along the way", {"L0", "U0", "L0"}, Kind::Undo, 1, "CB/AC"},
      {"past a detour no hint was asked on", {"L0", "D1", "L0"}, Kind::Undo, 2, "AB/CB/BC"},
      {"past a detour whose way back a hint found",
       {"L0", "D1", "hint", "L0"},
       Kind::Undo,
       1,
       "AC/CB"},
      {"a detour from the start", {"U1", "L0"}, Kind::Reset, 0, "ACB/CCB/CBC"},
      {"the start, reset to, is nearer than the way before the reset",
       {"L0", "reset", "R0"},
       Kind::Undo,
       1,
       "ACB/CCB/CBC"},
      {"undone back onto the way",
       {"U1", "L0", "undo", "undo", "L0", "L0"},
       Kind::Undo,
       1,
       "AB/CB/BC"},
  };
  const SmallGate gate;
  for (const StuckCase& c : cases) {
    SCOPED_TRACE(c.name);
    GatePlay play = gate.Play();
    for (const std::string& action : c.actions) {
      if (action == "reset") {
        play.Reset();
      } else if (action == "undo") {
        ASSERT_TRUE(play.Undo());
      } else if (action == "hint") {
        ASSERT_EQ(Answer(play).kind, Kind::Shift);
      } else {
        Play(play, Steps(action).at(0));
      }
    }
    ASSERT_TRUE(play.stuck()) << play.lock().ToString();
    const Hint hint = Answer(play);
    ASSERT_EQ(hint.kind, c.kind);
    EXPECT_EQ(hint.undos, c.undos);
    if (hint.kind == Kind::Reset) {
      play.Reset();
    }
    for (std::size_t undo = 0; undo < hint.undos; ++undo) {
      play.Undo();
    }
    EXPECT_TRUE(play.lock().SameGrid(Lock(c.back))) << play.lock().ToString();
    EXPECT_TRUE(play.HintKnown());
    EXPECT_TRUE(OpenByHints(play, gate.way.size()));
  }
}

// --- History ---------------------------------------------------------------

// A line of moves, each applied as the function it names would do it, and
// refused, changing nothing, where that function would refuse it.
TEST(GatePlayTest, AppliesMovesAndRefusesWhatCannotBeDone) {
  struct Case {
    const char* moves;
    // Whether each move was done, y or n.
    const char* done;
    const char* lock;
  };
  const std::vector<Case> cases = {
      {"U1", "y", "ACC/BAA/CBB:1,0"},
      {"U3 @3,0 undo redo reset", "nnnnn", "ABC/BCA/CAB:0,0"},
      {"r u @2,2", "yyy", "ABC/BCA/CAB:2,2"},
      {"r U", "yy", "ACC/BAA/CBB:1,0"},
      {"U1 undo", "yy", "ABC/BCA/CAB:1,0"},
      {"U1 undo redo", "yyy", "ACC/BAA/CBB:1,0"},
      {"U1 reset undo", "yyy", "ACC/BAA/CBB:1,0"},
      {"U1 reset reset", "yyn", "ABC/BCA/CAB:0,0"},
      {"hint", "y", "ABC/BCA/CAB:0,0"},
  };
  for (const Case& c : cases) {
    GatePlay play(Lock("ABC/BCA/CAB"), Lock("A"), {});
    std::string done;
    for (const Move& move : Moves(c.moves)) {
      done += play.Apply(move).done ? 'y' : 'n';
    }
    EXPECT_EQ(done, c.done) << c.moves;
    EXPECT_EQ(play.lock().ToString(), c.lock) << c.moves;
  }
  // A shift across a line of one cell is refused too.
  GatePlay line(Lock("ABA"), Lock("A"), {});
  EXPECT_FALSE(line.Apply(Move::ShiftLine({Direction::Up, 1})).done);
  EXPECT_TRUE(line.Apply(Move::ShiftLine({Direction::Left, 0})).done);
}

TEST(GatePlayTest, UndoAndRedoBringBackEachLockWithItsCursor) {
  RunGenerator run(5);
  run.Generate();
  const int gate = 4;
  GatePlay play(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
  Rng rng(5);
  // Each shift's lock as it was made; the cursor moves on after each.
  std::vector<std::string> made;
  for (int shift = 0; shift < 12 && !play.open(); ++shift) {
    const auto d = static_cast<Direction>(Uniform(rng, 0, 3));
    MoveTo(play, {d, Uniform(rng, 0, Lines(play.lock(), d) - 1)});
    made.push_back(play.lock().ToString());
    play.Shift(d);
    for (int moves = Uniform(rng, 0, 3); moves > 0; --moves) {
      play.Move(static_cast<Direction>(Uniform(rng, 0, 3)));
    }
  }
  ASSERT_EQ(play.undo_depth(), made.size());
  const std::string last = play.lock().ToString();
  EXPECT_FALSE(play.Redo());
  EXPECT_EQ(play.lock().ToString(), last);

  for (std::size_t back = made.size(); back > 0; --back) {
    const std::string before = play.lock().ToString();
    ASSERT_TRUE(play.Undo());
    EXPECT_EQ(play.lock().ToString(), made[back - 1]);
    ASSERT_TRUE(play.Redo());
    EXPECT_EQ(play.lock().ToString(), before);
    ASSERT_TRUE(play.Undo());
  }
  EXPECT_FALSE(play.Undo());
  EXPECT_EQ(play.lock().ToString(), made.front());
  // Each redo brings back the lock as its undo found it: the next shift's
  // lock as it was made, and at last the lock as it was left.
  for (std::size_t forth = 1; forth <= made.size(); ++forth) {
    ASSERT_TRUE(play.Redo());
    EXPECT_EQ(play.lock().ToString(), forth < made.size() ? made[forth] : last);
  }
  EXPECT_FALSE(play.Redo());
  EXPECT_EQ(play.lock().ToString(), last);
  EXPECT_EQ(play.redo_depth(), 0u);
}

TEST(GatePlayTest, UndoBringsBackTheCursorAsItWasForTheShift) {
  const SmallGate gate;
  GatePlay play = gate.Play();
  play.Move(Direction::Right);
  play.Move(Direction::Up);
  const std::string before = play.lock().ToString();
  play.Shift(Direction::Left);
  play.Move(Direction::Right);
  const std::string moved = play.lock().ToString();
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.lock().ToString(), before);
  play.Move(Direction::Down);
  ASSERT_TRUE(play.Redo());
  EXPECT_EQ(play.lock().ToString(), moved);
}

TEST(GatePlayTest, UndoAndRedoWithNothingToTakeAnswerFalseAndChangeNothing) {
  const SmallGate gate;
  GatePlay play = gate.Play();
  play.Move(Direction::Right);
  const std::string before = play.lock().ToString();
  EXPECT_FALSE(play.Undo());
  EXPECT_FALSE(play.Redo());
  EXPECT_EQ(play.lock().ToString(), before);
  EXPECT_EQ(play.undos_made(), 0);
  EXPECT_EQ(play.undo_depth(), 0u);
  EXPECT_EQ(play.redo_depth(), 0u);

  GatePlay empty;
  EXPECT_TRUE(empty.open());
  EXPECT_FALSE(empty.Undo());
  EXPECT_FALSE(empty.Redo());
  EXPECT_EQ(empty.AskHint(kHintStatesPerSlice).kind, Kind::Open);
}

TEST(GatePlayTest, WhatCouldBeRedoneIsForgottenByANewShiftOrAReset) {
  struct Case {
    std::string name;
    void (*step)(GatePlay&);
  };
  const std::vector<Case> cases = {
      {"shift", [](GatePlay& play) { play.Shift(Direction::Up); }},
      {"reset", [](GatePlay& play) { play.Reset(); }},
  };
  const SmallGate gate;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GatePlay play = gate.Play();
    Play(play, Steps("L0")[0]);
    Play(play, Steps("U0")[0]);
    ASSERT_TRUE(play.Undo());
    ASSERT_EQ(play.redo_depth(), 1u);
    c.step(play);
    EXPECT_EQ(play.redo_depth(), 0u);
    const std::string after = play.lock().ToString();
    EXPECT_FALSE(play.Redo());
    EXPECT_EQ(play.lock().ToString(), after);
  }
}

TEST(GatePlayTest, ResetIsRecordedAndCanBeUndone) {
  const SmallGate gate;
  GatePlay play = gate.Play();
  Play(play, Steps("L0")[0]);
  play.Move(Direction::Up);
  const std::string before = play.lock().ToString();
  play.Reset();
  EXPECT_EQ(play.lock().ToString(), gate.start.ToString());
  EXPECT_EQ(play.undo_depth(), 2u);
  EXPECT_EQ(play.last_step(), GatePlay::StepKind::Reset);
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.lock().ToString(), before);
  EXPECT_EQ(play.last_step(), GatePlay::StepKind::Shift);
  ASSERT_TRUE(play.Redo());
  EXPECT_EQ(play.lock().ToString(), gate.start.ToString());
  EXPECT_EQ(play.last_step(), GatePlay::StepKind::Reset);
}

TEST(GatePlayTest, ResetThatChangesNothingRecordsNothing) {
  const SmallGate gate;
  GatePlay play = gate.Play();
  play.Reset();
  EXPECT_EQ(play.undo_depth(), 0u);
  Play(play, Steps("L0")[0]);
  ASSERT_TRUE(play.Undo());
  play.Reset();
  EXPECT_EQ(play.undo_depth(), 0u);
  EXPECT_EQ(play.lock().ToString(), gate.start.ToString());
}

TEST(GatePlayTest, HistoryForgetsTheOldestStepsBeyondItsLimit) {
  // No line of four different glyphs ever matches: every shift is kept. The
  // key's glyph E, which the lock lacks, spares each a stuck search.
  GatePlay play(Lock("AB/CD"), Lock("E"), {});
  const std::string first = "AB/DC:0,0";
  for (std::size_t shift = 0; shift <= GatePlay::kHistoryLimit; ++shift) {
    play.Shift(Direction::Right);
  }
  EXPECT_EQ(play.undo_depth(), GatePlay::kHistoryLimit);
  for (std::size_t undo = 0; undo < GatePlay::kHistoryLimit; ++undo) {
    ASSERT_TRUE(play.Undo());
  }
  EXPECT_FALSE(play.Undo());
  EXPECT_EQ(play.lock().ToString(), first);
}

// --- Counters --------------------------------------------------------------

TEST(GatePlayTest, CountsShiftsUndosAndHintsOnDifferentLocks) {
  const SmallGate gate;
  GatePlay play = gate.Play();
  struct Expected {
    int shifts;
    int undos;
    int hints;
  };
  const auto expect = [&play](const Expected& e, const std::string& after) {
    EXPECT_EQ(play.shifts_made(), e.shifts) << after;
    EXPECT_EQ(play.undos_made(), e.undos) << after;
    EXPECT_EQ(play.hints_asked(), e.hints) << after;
  };
  play.AskHint(kHintStatesPerSlice);
  play.AskHint(kHintStatesPerSlice);
  play.ContinueHint(kHintStatesPerSlice);
  expect({0, 0, 1}, "asks on one lock");
  Play(play, Steps("L0")[0]);
  play.AskHint(kHintStatesPerSlice);
  expect({1, 0, 2}, "an ask after a shift");
  play.Undo();
  play.Redo();
  play.AskHint(kHintStatesPerSlice);
  expect({1, 1, 2}, "an undo, a redo and an ask on the same lock");
  play.Reset();
  play.Undo();
  expect({1, 2, 2}, "a reset undone");
  Play(play, Steps("D1")[0]);
  Play(play, Steps("U1")[0]);
  expect({3, 2, 2}, "shifts without asks");
}

// --- HintSearch ------------------------------------------------------------

HintSearch::Status SearchToTheEnd(HintSearch& search) {
  while (search.Think(kHintStatesPerSlice) == HintSearch::Status::Searching) {
  }
  return search.status();
}

TEST(HintSearchTest, FindsTheOneShiftThatReachesAGoal) {
  struct Case {
    std::string lock;
    std::string key;
    std::vector<std::string> goals;
    std::string shift;
    int goal;
  };
  // In each, one shift alone reaches a goal.
  const std::vector<Case> cases = {
      {"ACB/CCB/CBC", "AB", {"AB"}, "D1", 0},
      // The key itself, one shift away, is never further than a goal is.
      {"ACB/CCB/CBC", "AB", {"CB/AC", "AB/CB/BC"}, "D1", -1},
      // A goal larger than the lock is passed over, not miscounted.
      {"ACB/CCB/CBC", "AB", {"ABCA/BCAB/CABC/ABCA", "AB"}, "D1", 1},
      {"AB/CB/BC", "AB", {"ACB/CCB/CBC", "CB/AC"}, "U0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    std::vector<LockPuzzle> goals;
    for (const std::string& goal : c.goals) {
      goals.push_back(Lock(goal));
    }
    HintSearch search(Lock(c.lock), Lock(c.key), goals);
    ASSERT_EQ(SearchToTheEnd(search), HintSearch::Status::Found);
    EXPECT_EQ(Describe(search.way()), c.shift);
    EXPECT_EQ(search.goal(), c.goal);
  }
}

TEST(HintSearchTest, FromAGoalTheWayIsEmpty) {
  const std::vector<LockPuzzle> goals = {Lock("AB"), Lock("CB/AC")};
  HintSearch search(Lock("CB/AC"), Lock("AB"), goals);
  ASSERT_EQ(SearchToTheEnd(search), HintSearch::Status::Found);
  EXPECT_TRUE(search.way().empty());
  EXPECT_EQ(search.goal(), 1);
}

// From detours off the known ways of generated gates: the way found, replayed
// shift by shift with its cascades, ends on the goal the search names.
TEST(HintSearchTest, TheWayFoundLeadsToTheGoalItNames) {
  int found = 0;
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    Rng rng(seed);
    for (int g = 1; g < kGates; ++g) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " gate " + std::to_string(g));
      const std::vector<LockPuzzle> goals = LocksOnWay(run.puzzles[g], run.ways[g]);
      LockPuzzle lock = goals[static_cast<std::size_t>(
          Uniform(rng, 0, static_cast<int>(run.ways[g].size()) - 1))];
      for (int shift = Uniform(rng, 1, 3); shift > 0 && lock.width() > 1 && lock.height() > 1;
           --shift) {
        const auto d = static_cast<Direction>(Uniform(rng, 0, 3));
        lock.ShiftLine(d, Uniform(rng, 0, Lines(lock, d) - 1));
        lock.ClearAll();
      }
      HintSearch search(lock, run.solutions[g], goals);
      if (SearchToTheEnd(search) != HintSearch::Status::Found) {
        continue;
      }
      ++found;
      ASSERT_GE(search.goal(), 0);
      ASSERT_LT(search.goal(), static_cast<int>(goals.size()));
      EXPECT_TRUE(LocksOnWay(lock, search.way())
                      .back()
                      .SameGrid(goals[static_cast<std::size_t>(search.goal())]))
          << lock.ToString() << " by " << Describe(search.way());
    }
  }
  EXPECT_GT(found, 100);
}

TEST(HintSearchTest, GivesUpBeyondItsBudgetOrWithNoGoalWithinReach) {
  struct Case {
    std::string name;
    std::string lock;
    std::string key;
    int budget;
  };
  const std::vector<Case> cases = {
      {"a budget of one state", "ACB/CCB/CBC", "AB", 1},
      // No line of four different glyphs ever matches: the lock never
      // shrinks to the key.
      {"a key smaller than any lock it can become", "AB/CD", "A", kHintSearchBudget},
      {"larger than any gate",
       "HIABCDEFG/GHIABCDEF/FGHIABCDE/EFGHIABCD/DEFGHIABC/CDEFGHIAB/"
       "BCDEFGHIA/ABCDEFGHI",
       "AB", kHintSearchBudget},
      // Few cells, but a side longer than any gate's.
      {"wider than any gate", "ABCDEFGHIJ/BCDEFGHIJA", "AB", kHintSearchBudget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintSearch search(Lock(c.lock), Lock(c.key), {Lock(c.key)}, c.budget);
    EXPECT_EQ(SearchToTheEnd(search), HintSearch::Status::GaveUp);
    EXPECT_LE(search.states(), c.budget);
  }
}

// --- Known ways ------------------------------------------------------------

TEST(KnownWayTest, CheckedWayLeavesOutStepsThatChangeNothingAndCircles) {
  struct Case {
    std::string name;
    std::string steps;
    std::optional<std::string> way;
  };
  const SmallGate gate;
  const std::vector<Case> cases = {
      {"the way itself", "L0 U0 U0", "L0 U0 U0"},
      {"a line the lock does not have", "L0 U7 U0 R3 U0", "L0 U0 U0"},
      {"a shift of a line of one cell, past the key", "D1 U0", "D1"},
      {"there and back", "L0 L1 R1 U0 U0", "L0 U0 U0"},
      {"there and back at the start", "R1 L1 L0 U0 U0", "L0 U0 U0"},
      {"round a circle of three", "R1 R1 R1 L0 U0 U0", "L0 U0 U0"},
      {"past the key and back", "D1 L0 L0", "D1"},
      {"short of the key", "L0 U0", std::nullopt},
      {"beyond the key", "L0 U0 U0 L0", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.steps);
    const std::optional<LockPuzzle::Trail> way = CheckedWay(gate.start, gate.key, Steps(c.steps));
    ASSERT_EQ(way.has_value(), c.way.has_value());
    if (way) {
      EXPECT_EQ(Describe(*way), *c.way);
      EXPECT_TRUE(LocksOnWay(gate.start, *way).back().SameGrid(gate.key));
    }
  }
  EXPECT_EQ(Describe(CheckedWay(gate.key, gate.key, {}).value()), "");
}

TEST(KnownWayTest, OpeningWayTakesBackTheBuildingShiftsLastFirst) {
  struct Case {
    std::string built;
    std::optional<std::string> way;
  };
  const SmallGate gate;
  const std::vector<Case> cases = {
      {"D0 D0 R0", "L0 U0 U0"},
      {"D0 D0 R0 R1 L1", "L0 U0 U0"},
      {"D0 R0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.built);
    const std::optional<LockPuzzle::Trail> way = OpeningWay(gate.start, gate.key, Steps(c.built));
    ASSERT_EQ(way.has_value(), c.way.has_value());
    if (way) {
      EXPECT_EQ(Describe(*way), *c.way);
    }
  }
}

TEST(KnownWayTest, LocksOnWayBeginsWithTheLockAndPassesEveryCascade) {
  const SmallGate gate;
  std::vector<std::string> texts;
  for (const LockPuzzle& lock : LocksOnWay(gate.start, gate.way)) {
    texts.push_back(lock.ToString());
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{"ACB/CCB/CBC:0,0", "AB/CB/BC:0,0", "CB/AC:0,0", "AB:0,0"}));
}

}  // namespace
}  // namespace talmeth
