/*
 * Builds runs from chosen seeds and holds each gate to a table of sizes, glyph counts and allowed
 * solutions. Generate fills puzzles, solutions and ways with one entry per gate, and trails too
 * when the caller passes a list; the tests pair them up by gate index. Runs are compared as texts
 * and by the state of their generator, so a stray draw shows even when the locks agree. A
 * generated lock is then opened along its known way and, after the first gate, also by undoing its
 * trail; both must end at the gate's solution.
 */
#include "game/model/run_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using testing::Undo;

constexpr int kGates = kGateCount;

// Locks are square, so size is both width and height. Glyphs are numbered from 1, and glyphs is
// the highest allowed. The solutions are texts as ToString gives them, with the cursor after the
// colon.
struct GateRule {
  int size;
  int glyphs;
  std::set<std::string> solutions;
};

// What every run must hold for each gate: the lock's size and glyph count and
// the patterns the solution may be.
const std::vector<GateRule>& Rules() {
  // Indexed by gate, so the order of the rows matters. The first gate's solution is the empty
  // lock, whose text is empty.
  static const std::vector<GateRule> rules = {
      {3, 2, {""}},
      {3, 4, {"AB:0,0"}},
      {3, 4, {"A/B:0,0"}},
      {4, 4, {"ABC:0,0", "A/B/C:0,0"}},
      {5, 4, {"AB/CD:0,0"}},
      {6, 5, {"A/E/C/D:0,0", "AB/ED:0,0", "EBCD:0,0"}},
      {7, 6, {"AB/CD/EF:0,0", "ABC/DEF:0,0"}},
      {8, 6, {"ABC/DCE/BDE:0,0"}},
  };
  return rules;
}

// The texts carry the cursor as well as the grid, so comparing them is stricter than SameGrid.
std::vector<std::string> Texts(const std::vector<LockPuzzle>& locks) {
  std::vector<std::string> texts;
  for (const LockPuzzle& lock : locks) {
    texts.push_back(lock.ToString());
  }
  return texts;
}

// Each way as its shifts, "U0 L2 ...".
std::vector<std::string> Texts(const std::vector<LockPuzzle::Trail>& ways) {
  std::vector<std::string> texts;
  for (const LockPuzzle::Trail& way : ways) {
    texts.push_back(ToString(MovesOf(way)));
  }
  return texts;
}

// A failed ASSERT leaves just this helper, not the test that called it, so the caller goes on with
// the same gate; the context tells which seed and gate it was.
void ExpectGateHolds(const LockPuzzle& lock, const LockPuzzle& solution, const GateRule& rule,
                     const std::string& context) {
  ASSERT_EQ(rule.solutions.count(solution.ToString()), 1u) << context;
  ASSERT_EQ(lock.width(), rule.size) << context;
  ASSERT_EQ(lock.height(), rule.size) << context;
  // A fresh lock may not start with a row or column already matched.
  ASSERT_TRUE(lock.MatchedRows().empty() && lock.MatchedColumns().empty()) << context;
  ASSERT_EQ(lock.cursor_x(), 0) << context;
  ASSERT_EQ(lock.cursor_y(), 0) << context;
  for (const LockPuzzle::Row& row : lock.grid()) {
    for (const int glyph : row) {
      ASSERT_TRUE(glyph >= 1 && glyph <= rule.glyphs) << context;
    }
  }
}

TEST(RunGeneratorTest, GatesHaveTheirNames) {
  const RunGenerator run(1);
  const std::vector<std::string> names = {"Threshold", "Pilgrimage", "Ascent",   "Thread",
                                          "Sentinel",  "Omen",       "Absolute", "Synthesis"};
  for (int g = 0; g < kGates; ++g) {
    EXPECT_EQ(run.GetName(g), names[g]);
  }
  // Covers both sides of the valid indexes 0 to 7: -1 and 8 are the nearest outside, the others
  // lie far off.
  for (const int g : {-1, 8, -100000, 1 << 30}) {
    EXPECT_EQ(run.GetName(g), "Unknown") << g;
  }
}

TEST(RunGeneratorTest, FirstGateIsTheFixedCheckerboardThatOpensWhenCleared) {
  RunGenerator run(7);
  run.Generate();
  ASSERT_EQ(run.puzzles.size(), 8u);
  ASSERT_EQ(run.solutions.size(), 8u);
  EXPECT_EQ(run.puzzles[0].ToString(), "ABA/BAB/ABA:0,0");
  EXPECT_TRUE(run.solutions[0].empty());
  LockPuzzle lock = run.puzzles[0];
  lock.ApplyMoves("DRU");
  // The solution is the empty lock, so the moves must leave no cells behind.
  EXPECT_TRUE(lock.SameGrid(run.solutions[0]));
}

TEST(RunGeneratorTest, SameSeedGivesTheSameRunAndRecordingChangesNothing) {
  for (const std::uint32_t seed : {0u, 1u, 4294967295u}) {
    RunGenerator plain(seed);
    plain.Generate();
    RunGenerator recorded(seed);
    std::vector<LockPuzzle::Trail> trails;
    recorded.Generate(&trails);
    EXPECT_EQ(Texts(plain.puzzles), Texts(recorded.puzzles)) << seed;
    EXPECT_EQ(Texts(plain.solutions), Texts(recorded.solutions)) << seed;
    EXPECT_EQ(Texts(plain.ways), Texts(recorded.ways)) << seed;
    // Equal generators mean that recording the trails took no draw of its own, which would
    // otherwise change whatever is drawn next.
    EXPECT_EQ(plain.rng, recorded.rng) << seed;
    EXPECT_EQ(trails.size(), 8u);
  }
  // Without this, a generator that ignored its seed would pass the loop above.
  RunGenerator other(2);
  other.Generate();
  RunGenerator one(1);
  one.Generate();
  EXPECT_NE(Texts(one.puzzles), Texts(other.puzzles));
}

TEST(RunGeneratorTest, EachPatternChoiceTakesOneDraw) {
  struct Case {
    std::string (RunGenerator::*choose)();
    int last;
    std::vector<std::string> patterns;
  };
  // The patterns stand in the order of the drawn number, so swapping two of them fails. For seed 2
  // the first draw over 0..1 is 0, which makes Gate3Solution answer "A/B/C".
  for (const Case& c : std::vector<Case>{
           {&RunGenerator::Gate3Solution, 1, {"A/B/C", "ABC"}},
           {&RunGenerator::Gate5Solution, 2, {"A/E/C/D", "AB/ED", "EBCD"}},
           {&RunGenerator::Gate6Solution, 1, {"ABC/DEF", "AB/CD/EF"}},
       }) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
      RunGenerator run(seed);
      Rng expected(seed);
      EXPECT_EQ((run.*c.choose)(), c.patterns[Uniform(expected, 0, c.last)]);
      // One draw may take several outputs when a product is rejected, so the generators are
      // compared instead of counting outputs.
      EXPECT_EQ(run.rng, expected);
    }
  }
}

// A text that does not parse would become the empty lock, which cannot be
// grown: every built-in text reads as a lock of the gate's glyphs, and every
// solution of a generated gate can be grown to the gate's size.
TEST(RunGeneratorTest, EveryBuiltInTextIsAWellFormedLockOfItsGatesGlyphs) {
  const auto expect_well_formed = [](const std::string& text, const int glyphs) {
    SCOPED_TRACE("\"" + text + "\"");
    const LockPuzzle lock = LockPuzzle::FromString(text).value_or(LockPuzzle());
    // A text that fails to parse has become the empty lock here, so a lock that is empty while its
    // text is not gives the failure away.
    EXPECT_EQ(lock.empty(), text.empty()) << "does not parse";
    for (int y = 0; y < lock.height(); ++y) {
      for (int x = 0; x < lock.width(); ++x) {
        EXPECT_GE(lock.GetGlyph(x, y), 1);
        EXPECT_LE(lock.GetGlyph(x, y), glyphs);
      }
    }
    return lock;
  };
  expect_well_formed(RunGenerator::FirstLockText(), RunGenerator::GlyphCount(0));
  for (int g = 0; g < kGates; ++g) {
    const std::vector<std::string> texts = RunGenerator::SolutionTexts(g);
    std::set<std::string> expected;
    for (const std::string& text : texts) {
      const LockPuzzle solution = expect_well_formed(text, RunGenerator::GlyphCount(g));
      expected.insert(solution.empty() ? "" : solution.ToString());
      // The first gate is left out because its solution is the empty lock, which has nothing to
      // grow from.
      if (g > 0) {
        Rng rng(1);
        const int size = Rules()[g].size;
        EXPECT_TRUE(LockPuzzle::Generate(rng, solution, size, size, Rules()[g].glyphs))
            << "gate " << g << " cannot grow \"" << text << "\"";
      }
    }
    // Compared as sets, so neither the order of the texts nor a repeated one matters.
    EXPECT_EQ(expected, Rules()[g].solutions) << "gate " << g;
  }
}

TEST(RunGeneratorTest, GateWhoseTemplateCannotGrowEndsAsItsSolutionInsteadOfHanging) {
  RunGenerator run(3);
  // The empty lock, and a single cell, can never be grown.
  run.solutions = {
      LockPuzzle(), LockPuzzle(), *LockPuzzle::FromString("A"), LockPuzzle(), LockPuzzle(),
      LockPuzzle(), LockPuzzle(), *LockPuzzle::FromString("AB")};
  std::vector<LockPuzzle::Trail> trails;
  // Called directly instead of through Generate, so that the solutions set above are the ones
  // grown.
  run.GeneratePuzzles(&trails);
  ASSERT_EQ(run.puzzles.size(), 8u);
  // Gates 1 to 6 hold the templates that cannot grow. Each must end as a lock equal to its
  // solution, with no shifts to undo or to follow.
  for (int g = 1; g < 7; ++g) {
    EXPECT_TRUE(run.puzzles[g].SameGrid(run.solutions[g])) << "gate " << g;
    EXPECT_TRUE(trails[g].empty()) << "gate " << g;
    EXPECT_TRUE(run.ways[g].empty()) << "gate " << g;
  }
  EXPECT_EQ(run.puzzles[7].width(), 8) << "a template that grows is still grown";
  EXPECT_GT(run.give_ups(), 0);
}

// The proof that a player can finish every run: each generated lock goes back
// to its solution by undoing the shifts that built it, and opens along its
// known way, which the hint follows and which passes no lock twice.
TEST(RunGeneratorTest, EveryGateOfManyRunsOpensByUndoingItsTrailAndAlongItsKnownWay) {
  constexpr std::uint32_t kSeeds = 2000;
  std::map<std::pair<int, std::string>, int> solution_counts;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    RunGenerator run(seed);
    std::vector<LockPuzzle::Trail> trails;
    run.Generate(&trails);
    ASSERT_EQ(run.puzzles.size(), 8u);
    ASSERT_EQ(run.solutions.size(), 8u);
    ASSERT_EQ(trails.size(), 8u);
    ASSERT_EQ(run.ways.size(), 8u);
    EXPECT_TRUE(trails[0].empty());
    for (int g = 0; g < kGates; ++g) {
      const std::string context = "seed " + std::to_string(seed) + " gate " + std::to_string(g);
      ExpectGateHolds(run.puzzles[g], run.solutions[g], Rules()[g], context);
      ++solution_counts[{g, run.solutions[g].ToString()}];
      // The first gate's lock is fixed and has an empty trail, so undoing would leave its 3 by 3
      // grid as it is, never the empty solution.
      if (g > 0) {
        LockPuzzle lock = run.puzzles[g];
        Undo(lock, trails[g]);
        ASSERT_TRUE(lock.SameGrid(run.solutions[g])) << context;
      }
      const std::vector<LockPuzzle> on_way = LocksOnWay(run.puzzles[g], run.ways[g]);
      ASSERT_TRUE(on_way.back().SameGrid(run.solutions[g])) << context;
      std::set<LockPuzzle::Grid> passed;
      for (const LockPuzzle& lock : on_way) {
        // The insert fails when the grid was already passed. The cursor is not part of the grid,
        // so locks that differ just in the cursor count as the same.
        ASSERT_TRUE(passed.insert(lock.grid()).second)
            << context << " passes " << lock.ToString() << " twice";
      }
    }
  }
  // Each pattern comes up about as often as its draw makes it.
  for (const auto& [gate_and_pattern, count] : solution_counts) {
    const auto& [gate, pattern] = gate_and_pattern;
    const int patterns = static_cast<int>(Rules()[gate].solutions.size());
    // The tolerance is 100. With three patterns 2000 / 3 gives 666, so 566 to 766 pass. A pattern
    // that never came up has no entry, but the other two would then average 1000 and fail.
    EXPECT_NEAR(count, static_cast<int>(kSeeds) / patterns, kSeeds / 20) << gate << " " << pattern;
  }
}

}  // namespace
}  // namespace talmeth
