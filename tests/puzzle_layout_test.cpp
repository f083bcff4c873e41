// The puzzle screen's places and sheet cells are written once, in
// game/puzzle_layout.h (and its colours in game/palette.h); these tests hold
// the other readers of those numbers to them.

#include "game/puzzle_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/model/run_generator.h"
#include "game/palette.h"

namespace talmeth {
namespace {

using layout::CellRange;
using layout::SeparateCells;

// Every constant of the headers as the compiler has it, by name.
const std::map<std::string, long long>& GameConstants() {
  // The included file supplies only the entries of this initialiser list. The map is built on the
  // first call and shared by later ones.
  static const std::map<std::string, long long> constants = {
#include "layout_constants.inc"
  };
  return constants;
}

// Lets unique_ptr end a popen stream with pclose, which also waits for the command. Its exit
// status is dropped, so a failed command shows only in what it printed.
struct PipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

// What a shell command prints, run from the repository root.
std::string Output(const std::string& command) {
  // The && keeps the command from running in some other directory when cd fails.
  const std::string line = "cd '" TALMETH_SOURCE_DIR "' && " + command;
  const std::unique_ptr<FILE, PipeCloser> pipe(popen(line.c_str(), "r"));
  std::string output;
  // A pipe that can't be opened reads as empty output, which the constants test then reports as
  // every constant missing.
  if (!pipe) {
    return output;
  }
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
    output.append(buffer, read);
  }
  return output;
}

// Compares both ways, so a constant missing from either side fails. In the script, compgen lists
// the variables beginning with k and ${!name} gives the value of the one named.
TEST(PuzzleLayout, EndToEndPicturesReadEveryConstantAsTheGameHasIt) {
  // frames.sh defines a shell variable per constant; the shell's own
  // variables never start with a lower-case k followed by a capital.
  const std::string printed = Output(
      "bash -c 'ROOT=$PWD WORK=$(mktemp -d) && source tests/e2e/frames.sh && rmdir \"$WORK\" && "
      "for name in $(compgen -v k); do [[ $name =~ ^k[A-Z] ]] && echo \"$name ${!name}\"; "
      "done'");
  std::map<std::string, long long> read;
  std::istringstream lines(printed);
  std::string name;
  long long value = 0;
  // Reading stops at the first value that isn't a whole number; names after it count as not read.
  while (lines >> name >> value) {
    read[name] = value;
  }
  // With both maps empty the two loops would pass without comparing anything.
  ASSERT_FALSE(GameConstants().empty());
  for (const auto& [constant, expected] : GameConstants()) {
    const auto found = read.find(constant);
    if (found == read.end()) {
      ADD_FAILURE() << "frames.sh does not read " << constant;
    } else {
      EXPECT_EQ(found->second, expected) << constant;
    }
  }
  for (const auto& [constant, value] : read) {
    EXPECT_EQ(GameConstants().count(constant), 1U)
        << "frames.sh has " << constant << ", which the headers do not";
  }
}

TEST(PuzzleLayout, EveryGateOfTheRunHasAnEmblemAndASocket) {
  RunGenerator run(1);
  run.Generate();
  EXPECT_EQ(static_cast<int>(run.solutions.size()), kGateCount);
  EXPECT_EQ(static_cast<int>(run.puzzles.size()), kGateCount);
  for (int gate = 0; gate < kGateCount; ++gate) {
    EXPECT_LE(RunGenerator::GlyphCount(gate), layout::kGlyphKinds) << "gate " << gate;
  }
}

TEST(PuzzleLayout, TheLockAndTheKeyPanelFitTheScreen) {
  using namespace layout;
  // Rows count upwards from the bottom one, so the top row of eight starts at 160 - 16 * 7 = 48.
  EXPECT_GE(kLockBottomRow - kCellSize * (kBoardRows - 1), 0);
  // The board is as wide as it is high, so kBoardRows counts its columns too: 64 + 16 * 8 = 192,
  // left of the key at 202.
  EXPECT_LE(kLockLeft + kCellSize * kBoardRows, kSolutionLeft);
  EXPECT_LT(kSolutionRight, kScreenWidth);
  EXPECT_LE(kLockBottomRow + kCellSize, kPanelBottom);
  EXPECT_LE(kPanelTop, kGoalTop);
  EXPECT_LE(kMessageY + kMessageHeight, kScreenHeight);
}

// One row of the table below; what doubles as the test's name, so it must be unique and hold only
// letters and digits.
struct CellCase {
  const char* what;
  CellRange first;
  CellRange second;
  int sheet_cells;
  bool separate;
};

// GoogleTest finds this by argument type, so it must stay in CellCase's namespace.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.what; }

class SeparateCellsTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(SeparateCellsTest, TellsCellsThatServeTwoUsesOrLieOffTheSheet) {
  const CellCase& c = GetParam();
  const CellRange ranges[] = {c.first, c.second};
  EXPECT_EQ(SeparateCells(ranges, c.sheet_cells), c.separate);
}

// A range is its first cell and a count: {8, 8} covers 8 to 15 and leaves 16 free, {8, 9} reaches
// it. {11, 6} ends at 16, past the last cell, 15, of a sheet of 16. An empty range is refused even
// though it overlaps nothing.
INSTANTIATE_TEST_SUITE_P(
    PuzzleLayout, SeparateCellsTest,
    ::testing::Values(CellCase{"EightEmblemsBesideTheArmedCursor", {8, 8}, {16, 1}, 24, true},
                      CellCase{"NinthEmblemOnTheArmedCursor", {8, 9}, {16, 1}, 24, false},
                      CellCase{"CursorInsideTheGlyphs", {1, 6}, {3, 1}, 24, false},
                      CellCase{"SameCellTwice", {10, 1}, {10, 1}, 16, false},
                      CellCase{"TouchingRanges", {4, 6}, {10, 1}, 16, true},
                      CellCase{"RuleRunningOffTheSheet", {11, 6}, {2, 1}, 16, false},
                      CellCase{"NegativeCell", {-1, 1}, {2, 1}, 16, false},
                      CellCase{"EmptyRange", {2, 0}, {3, 1}, 16, false}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace talmeth
