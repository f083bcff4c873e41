#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"
#include "game/puzzle_screen.h"
#include "tests/drawn_puzzle_screen.h"
#include "tests/lock_testing.h"
#include "tests/screen_testing.h"

namespace talmeth {
namespace {

using testing::Box;
using testing::Frame;
using testing::Lock;
using testing::MakeRun;
namespace colour = testing::colour;
using Button = Input::Button;

// The pointer at the current gate in the column of gates.
constexpr std::uint32_t kPointer = palette::kAqua;

// A lock that one shift opens, and its key: shifting the bottom row left
// makes the right column uniform.
constexpr char kOpenable[] = "ABE/ECD";
constexpr char kOpenableKey[] = "AB/CD";

bool InPalette(std::uint32_t pixel) {
  const auto in = [pixel](const auto& colours) {
    return std::find(colours.begin(), colours.end(), pixel) != colours.end();
  };
  return in(colour::kGlyphs) || in(colour::kMessages) || pixel == colour::kTerminal ||
         pixel == colour::kMagnetic || pixel == kPointer;
}

// Where the cursor, and any tile between two cells, shows: pixels blended
// from two colours of the test sheets.
Box Blended(const Frame& frame) {
  return frame.BoundingBox([](std::uint32_t pixel) { return !InPalette(pixel); });
}

Box Cell(int x, int y) { return {x, y, x + layout::kCellSize, y + layout::kCellSize}; }
// The cell of column c and row r of the lock, and of the KEY pattern when
// it fits the panel (a negative column where it widens the panel).
Box LockCell(int c, int r) {
  return Cell(layout::kLockLeft + layout::kCellSize * c,
              layout::kLockBottomRow - layout::kCellSize * r);
}
Box KeyCell(int c, int r) {
  return Cell(layout::kSolutionLeft + layout::kCellSize * c,
              layout::kLockBottomRow - layout::kCellSize * r);
}

// Where the status display shows its message.
constexpr Box kStatus{layout::kMessageX, layout::kMessageY,
                      layout::kMessageX + layout::kMessageWidth,
                      layout::kMessageY + layout::kMessageHeight};

// Where the gate's name stands, clear of what the first gate writes on the
// lock's board.
constexpr Box kAboveTheLock{0, 0, 256, 46};
// The emblem's cell above the first gate's controls, whose first line
// reaches up into it with the blank top rows of its letters.
constexpr Box kEmblem{layout::kEmblemX, layout::kEmblemY, layout::kEmblemX + layout::kCellSize,
                      layout::kControlsTop};

// The KEY panel's colours as the game continues them when it widens the
// panel (0xRRGGBB).
constexpr std::uint32_t kPanelEdge = palette::kBronzeD;
constexpr std::uint32_t kPanelGlass = palette::kInk;

// The red channel tells the armed cursor (cyan in the test sheet) from the
// plain one (white) over any tile.
int Red(std::uint32_t pixel) { return static_cast<int>(pixel >> 16); }

using PuzzleScreenDrawTest = testing::DrawnPuzzleScreenTest;

TEST_F(PuzzleScreenDrawTest, ClosedLockShowsEveryLayerInItsPlace) {
  // Glyphs A to F are sheet cells 1 to 6.
  Start(MakeRun({{kOpenable, kOpenableKey}}));
  const Frame frame = Draw();

  EXPECT_EQ(frame.at(0, 0), colour::kTerminal);
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, kAboveTheLock), (Box{92, 16, 164, 32}))
      << "Threshold centred at 128";
  EXPECT_TRUE(frame.Filled(kEmblem, colour::kGlyphs[layout::kFirstEmblemCell]))
      << "emblem of gate 0";

  // The lock: row 0 (E C D) at y 160, row 1 (A B E) above it; the cursor
  // covers the cell at (0, 0).
  EXPECT_EQ(Blended(frame), LockCell(0, 0)) << "cursor";
  EXPECT_TRUE(frame.Filled(LockCell(1, 0), colour::kGlyphs[3]));
  EXPECT_TRUE(frame.Filled(LockCell(2, 0), colour::kGlyphs[4]));
  EXPECT_TRUE(frame.Filled(LockCell(0, 1), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(LockCell(1, 1), colour::kGlyphs[2]));
  EXPECT_TRUE(frame.Filled(LockCell(2, 1), colour::kGlyphs[5]));
  EXPECT_EQ(frame.at(112, 160), colour::kTerminal);
  EXPECT_EQ(frame.at(64, 128), colour::kTerminal);

  // The solution pattern, bottom-aligned right of the lock in the KEY panel:
  // C D below A B.
  EXPECT_TRUE(frame.Filled(KeyCell(0, 0), colour::kGlyphs[3]));
  EXPECT_TRUE(frame.Filled(KeyCell(1, 0), colour::kGlyphs[4]));
  EXPECT_TRUE(frame.Filled(KeyCell(0, 1), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(KeyCell(1, 1), colour::kGlyphs[2]));

  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), kStatus) << "lock closed";
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageOpen]), Box{});
}

TEST_F(PuzzleScreenDrawTest, PatternWiderThanTheKeyPanelWidensThePanelToTheLeft) {
  // The panel holds three columns from x = 202 to 250; a row of four starts
  // one column further left, and the panel's frame and glass follow it.
  StartOnSecondGate("ABC/DEF", "ABCD");
  Frame frame = Draw();
  EXPECT_TRUE(frame.Filled(KeyCell(-1, 0), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(KeyCell(0, 0), colour::kGlyphs[2]));
  EXPECT_TRUE(frame.Filled(KeyCell(1, 0), colour::kGlyphs[3]));
  EXPECT_TRUE(frame.Filled(KeyCell(2, 0), colour::kGlyphs[4]));
  EXPECT_TRUE(frame.Filled({183, 88, 184, 180}, kPanelEdge)) << "left edge";
  EXPECT_TRUE(frame.Filled({183, 88, 202, 89}, kPanelEdge)) << "top edge";
  EXPECT_TRUE(frame.Filled({183, 179, 202, 180}, kPanelEdge)) << "bottom edge";
  EXPECT_TRUE(frame.Filled({185, 90, 202, 108}, kPanelGlass)) << "glass under the label";
  EXPECT_EQ(frame.at(182, 100), colour::kTerminal) << "nothing further left";

  // Three columns fit; the picture's own panel is left alone.
  StartOnSecondGate("ABC/DEF", "ABC");
  frame = Draw();
  EXPECT_TRUE(frame.Filled(KeyCell(0, 0), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(KeyCell(2, 0), colour::kGlyphs[3]));
  // Left of where the cells of the goal's words begin.
  EXPECT_TRUE(frame.Filled({183, 88, 194, 180}, colour::kTerminal));
}

TEST_F(PuzzleScreenDrawTest, CursorFollowsTheLockCursor) {
  Start(MakeRun({{"ABC/DEF", "F"}}));
  Tap({Button::Right}, 16);
  Tap({Button::Up}, 16);
  EXPECT_EQ(Blended(Draw()), LockCell(1, 1));
  Tap({Button::Left}, 16);
  Tap({Button::Left}, 16);
  EXPECT_EQ(Blended(Draw()), LockCell(2, 1));
}

TEST_F(PuzzleScreenDrawTest, RefusedShiftShakesTheCursorSidewaysOnly) {
  Start(MakeRun({{"ABC", "F"}}));
  Tap({Button::A, Button::Up}, 0);
  ASSERT_TRUE(screen->animation().shaking());
  EXPECT_EQ(Blended(Draw()), LockCell(0, 0));
  // 2 sin(75 / 50) is just under 2 pixels.
  Tap({}, 75);
  EXPECT_EQ(Blended(Draw()), Cell(65, 160));
  Tap({}, 76);
  ASSERT_FALSE(screen->animation().shaking());
  EXPECT_EQ(Blended(Draw()), LockCell(0, 0));
}

TEST_F(PuzzleScreenDrawTest, OpenLockHidesTheCursorAndShowsTheOpenMessage) {
  Start(MakeRun({{"AB", "AB"}, {"AB/BA", "F"}}));
  ASSERT_TRUE(screen->open());
  Frame frame = Draw();
  EXPECT_EQ(Blended(frame), Box{}) << "no cursor";
  EXPECT_TRUE(frame.Filled(LockCell(0, 0), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(LockCell(1, 0), colour::kGlyphs[2]));
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageOpen]), kStatus);
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), Box{});

  Tap({}, 16);
  ASSERT_TRUE(sweeping());
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageOpen]), kStatus) << "during the sweep";
}

TEST_F(PuzzleScreenDrawTest, EmptyLockAndEmptySolutionDrawNoCells) {
  // A second gate, so that nothing of the first gate's words is on the board.
  StartOnSecondGate("", "");
  const Frame frame = Draw();
  // Nothing on the board; the KEY panel holds only the second gate's goal in
  // words.
  EXPECT_TRUE(frame.Filled({48, 48, 194, 192}, colour::kTerminal));
  EXPECT_TRUE(frame.Filled({194, 148, 256, 192}, colour::kTerminal));
}

TEST_F(PuzzleScreenDrawTest, NameIsCentredAtX128AndTheEmblemFollowsTheGate) {
  struct Expected {
    const char* name;
    Box box;
  };
  const Expected gates[] = {
      {"Threshold", {92, 16, 164, 32}},
      {"Pilgrimage", {88, 16, 168, 32}},
      {"Ascent", {104, 16, 152, 32}},
  };
  // Empty gates open at once and are passed after their moment.
  Start(MakeRun({{"", ""}, {"", ""}, {"A/B", "F"}}));
  for (int gate = 0; gate < 3; ++gate) {
    SCOPED_TRACE(gates[gate].name);
    ASSERT_EQ(screen->gate(), gate);
    ASSERT_EQ(screen->run().name(), gates[gate].name);
    const Frame frame = Draw();
    EXPECT_EQ(frame.BoxOf(colour::kMagnetic, kAboveTheLock), gates[gate].box);
    EXPECT_TRUE(frame.Filled(kEmblem, colour::kGlyphs[layout::kFirstEmblemCell + gate]));
    for (int step = 0; step < 10 && screen->gate() == gate; ++step) {
      Tap({}, 1000);
    }
  }
}

// Beyond the grid but on the board's glass a tile is drawn where it stands;
// beyond the board's edge it is cut off there, off the frame.
TEST_F(PuzzleScreenDrawTest, TilesOfAShiftAreDrawnWhereTheyStandButNeverOffTheBoard) {
  struct Case {
    Button direction;
    Box moving;  // the line halfway through the shift, cursor included
  };
  const Case cases[] = {
      {Button::Left, {64, 160, 120, 176}},
      {Button::Right, {64, 160, 120, 176}},
      {Button::Up, {64, 136, 80, 176}},
      {Button::Down, {64, 152, 80, 176}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Start(MakeRun({{"ABC/DEF", "F"}}));
    Tap({Button::A, c.direction}, 0);
    Tap({}, 75);
    EXPECT_EQ(Blended(Draw()), c.moving);
  }
}

// Whatever moves on the lock stays on the board's glass: the frame around it
// and what lies beyond are the same in every frame of a shift that wraps
// round, of its cascade and of the sweep as in the still frame before them.
TEST_F(PuzzleScreenDrawTest, NothingOfTheLockIsDrawnOutsideTheBoard) {
  struct Case {
    const char* lock;
    const char* key;
    Button line;
  };
  const Case cases[] = {
      // A column shift whose cascade takes the bottom row away to the left.
      {"CA/BC", "BA", Button::Up},
      // A row shift that wraps round at the left, its cascade a column, and a
      // sweep whose rows slide left.
      {"ABE/ECD", "AB/CD", Button::Left},
  };
  constexpr int kBoardLeft = layout::kLockLeft;
  constexpr int kBoardRight = kBoardLeft + layout::kBoardRows * layout::kCellSize;
  constexpr int kBoardBottom = layout::kLockBottomRow + layout::kCellSize;
  constexpr int kBoardTop = kBoardBottom - layout::kBoardRows * layout::kCellSize;
  constexpr int kRing = 8;  // the frame, and the edge of what lies beyond it
  const auto ring = [&](const Frame& frame) {
    std::vector<std::uint32_t> pixels;
    for (int y = kBoardTop - kRing; y < kBoardBottom + kRing; ++y) {
      for (int x = kBoardLeft - kRing; x < kBoardRight + kRing; ++x) {
        if (x < kBoardLeft || x >= kBoardRight || y < kBoardTop || y >= kBoardBottom) {
          pixels.push_back(frame.at(x, y));
        }
      }
    }
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    StartOnSecondGate(c.lock, c.key);
    const std::vector<std::uint32_t> still = ring(Draw());
    Tap({Button::A, c.line}, 0);
    int frames = 0;
    while (screen->gate() == 1) {
      ASSERT_LT(++frames, 200);
      Tap({}, 8);
      if (screen->gate() == 1) {
        ASSERT_TRUE(ring(Draw()) == still) << "at " << screen->animation().time() << " ms";
      }
    }
  }
}

TEST_F(PuzzleScreenDrawTest, NewTilesStartInvisible) {
  Start(MakeRun({{"ABC/DEF", "F"}}));
  Tap({Button::A, Button::Left}, 0);
  const Frame frame = Draw();
  EXPECT_EQ(frame.at(112, 160), colour::kTerminal) << "entering at x = 64 + 16 * width";
  EXPECT_TRUE(frame.Filled(LockCell(2, 0), colour::kGlyphs[6])) << "old tiles not yet moved";
}

TEST_F(PuzzleScreenDrawTest, EmptiedLockShowsNoCursor) {
  Start(MakeRun({{"AB/BA", "C"}}));
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_TRUE(screen->puzzle().empty());
  ASSERT_TRUE(player->Settle());
  const Frame frame = Draw();
  EXPECT_EQ(Blended(frame), Box{});
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageStuck]), kStatus) << "no way on";
}

TEST_F(PuzzleScreenDrawTest, CursorShowsTheShiftArmedWhileTheShiftButtonIsHeld) {
  Start(MakeRun({{"ABC/DEF", "F"}}));
  Tap({}, 16);
  Frame frame = Draw();
  EXPECT_EQ(Blended(frame), LockCell(0, 0));
  EXPECT_GT(Red(frame.at(64, 160)), 0xC0) << "plain frame";

  Hold({Button::A}, 16);
  frame = Draw();
  EXPECT_EQ(Blended(frame), LockCell(0, 0)) << "in the same place";
  EXPECT_LT(Red(frame.at(64, 160)), 0x80) << "armed frame";

  // Still armed while the shift it started runs, plain again once let go.
  Hold({Button::A, Button::Left}, 16);
  ASSERT_TRUE(screen->shifting());
  EXPECT_LT(Red(Draw().at(64, 160)), 0x80);
  input.release(Button::A);
  Tap({}, 16);
  EXPECT_GT(Red(Draw().at(64, 160)), 0xC0);
}

TEST_F(PuzzleScreenDrawTest, CascadeTurnsAreDrawnLeavingOneAfterTheOtherOverTheFinalLock) {
  // Row 0 shifted left gives AAB/CDB/EFB: column 2 goes, then the row AA
  // that is left on top; CD/EF stays.
  StartOnSecondGate("AAB/CDB/BEF", "F");
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_FALSE(screen->shifting());
  const std::string final_lock = "CD/EF:0,0";
  ASSERT_EQ(screen->puzzle().ToString(), final_lock);
  ASSERT_EQ(screen->animation().tiles().size(), 4U);

  // First turn, at once: the Bs of column 2 where they stood.
  Frame frame = Draw();
  for (const int y : {128, 144, 160}) {
    EXPECT_TRUE(frame.Filled(Cell(96, y), colour::kGlyphs[2])) << "B at y " << y;
  }
  EXPECT_EQ(frame.at(64, 128), colour::kTerminal) << "the top row waits its turn";
  EXPECT_TRUE(frame.Filled(LockCell(1, 1), colour::kGlyphs[4])) << "the lock is already final";

  // Halfway through the first turn the Bs have risen half a cell and faded.
  Tap({}, 100);
  frame = Draw();
  EXPECT_NE(frame.at(100, 125), colour::kTerminal);
  EXPECT_NE(frame.at(100, 125), colour::kGlyphs[2]);

  // Second turn: the row of As slides out of the top row.
  Tap({}, 100);
  frame = Draw();
  EXPECT_TRUE(frame.Filled(LockCell(0, 2), colour::kGlyphs[1]));
  EXPECT_TRUE(frame.Filled(LockCell(1, 2), colour::kGlyphs[1]));
  EXPECT_EQ(frame.at(100, 140), colour::kTerminal) << "column 2 has gone";
  EXPECT_EQ(screen->puzzle().ToString(), final_lock);

  // Then nothing is left of them, and nothing else changed.
  Tap({}, 200);
  frame = Draw();
  EXPECT_TRUE(screen->animation().leaving().empty());
  EXPECT_TRUE(frame.Filled({64, 112, 192, 144}, colour::kTerminal));
  EXPECT_TRUE(frame.Filled(LockCell(1, 1), colour::kGlyphs[4]));
  EXPECT_TRUE(frame.Filled(LockCell(1, 0), colour::kGlyphs[6]));
  EXPECT_EQ(screen->puzzle().ToString(), final_lock);
}

TEST_F(PuzzleScreenDrawTest, ResetTakesBackWhatACascadeWasShowingLeave) {
  Start(MakeRun({{"AAB/CDB/BEF", "F"}}));
  Tap({Button::A, Button::Left}, 16);
  Tap({}, 150);
  ASSERT_FALSE(screen->animation().leaving().empty());
  Tap({Button::Select}, 16);
  EXPECT_TRUE(screen->animation().leaving().empty());
  EXPECT_EQ(screen->puzzle().ToString(), "AAB/CDB/BEF:0,0");
}

TEST_F(PuzzleScreenDrawTest, FirstGateListsTheControlsAndTheRuleOfClearingBesideItsLock) {
  // Six lines centred on the lock's eight columns, 13 pixels apart, from the
  // top row down to the row above a lock of three; "Tab: reset lock" is the
  // widest.
  const Box rows_above_three{0, 40, 256, 128};
  Start(MakeRun({{"ABA/BAB/ABA", ""}, {kOpenable, kOpenableKey}}));
  Frame frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, rows_above_three), (Box{68, 46, 188, 127}));
  // The rule, five lines of the message sheet, in the five columns right of
  // the lock.
  for (int line = 0; line < 5; ++line) {
    const int top = layout::kRuleTop + layout::kRuleLineHeight * line;
    EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kRuleFirstMessage + line]),
              (Box{layout::kRuleX, top, layout::kRuleX + layout::kMessageWidth,
                   top + layout::kMessageHeight}))
        << "line " << line;
  }

  // The second gate lists nothing.
  state.puzzles[0] = Lock("");
  Start(state);
  for (int step = 0; step < 10 && screen->gate() == 0; ++step) {
    Tap({}, 1000);
  }
  ASSERT_EQ(screen->gate(), 1);
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, rows_above_three), Box{});
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kRuleFirstMessage]), Box{});
}

TEST_F(PuzzleScreenDrawTest, StuckLockSaysSoAndNamesUndoAndResetUntilUndone) {
  // Shifting the middle column up clears the two upper rows and leaves one
  // row of mixed glyphs, which no shift can ever clear.
  const Box top_rows{48, 48, 208, 80};
  StartOnSecondGate("ABA/BAB/ABA", "");
  Frame frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), kStatus) << "locked";
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, top_rows), Box{});

  Tap({Button::Right}, 16);
  Tap({Button::A, Button::Up}, 16);
  Tap({}, 150);
  ASSERT_EQ(screen->puzzle().ToString(), "ABA:1,0");
  ASSERT_TRUE(screen->run().play().stuck());
  // The rows the shift cleared are still leaving: the lock has not come to
  // rest, and the status waits for it.
  for (int frame_number = 0; !screen->at_rest(); ++frame_number) {
    ASSERT_LT(frame_number, 100);
    frame = Draw();
    EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), kStatus);
    EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageStuck]), Box{});
    EXPECT_EQ(frame.BoxOf(colour::kMagnetic, top_rows), Box{}) << "no help yet";
    Tap({}, 16);
  }
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), Box{});
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageStuck]), kStatus) << "no way on";
  // "X: undo" over "Tab: reset lock", one row each, centred on the board.
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, {48, 48, 208, 64}), (Box{100, 48, 156, 64}));
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, {48, 64, 208, 80}), (Box{68, 64, 188, 80}));

  Tap({Button::B}, 16);
  ASSERT_FALSE(screen->run().play().stuck());
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), kStatus);
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, top_rows), Box{});
}

TEST_F(PuzzleScreenDrawTest, StuckHelpStaysReadableOverALockThatFillsTheBoard) {
  // Eight rows of distinct pairs: no line can ever clear, and no C is left.
  StartOnSecondGate("AB/BA/AB/BA/AB/BA/AB/BA", "C");
  ASSERT_TRUE(screen->run().play().stuck());
  const Frame frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMagnetic, {48, 48, 208, 80}), (Box{68, 48, 188, 80}));
  EXPECT_EQ(frame.at(64, 48), kPanelGlass) << "the top rows' glyphs are covered";
}

TEST_F(PuzzleScreenDrawTest, ColumnOfGatesShowsTheEmblemsUpToThisGateAndPointsAtIt) {
  Start(MakeRun({{"", ""}, {"", ""}, {kOpenable, kOpenableKey}}));
  for (int gate = 0; gate < 3; ++gate) {
    SCOPED_TRACE(gate);
    ASSERT_EQ(screen->gate(), gate);
    const Frame frame = Draw();
    // From the bottom row of the lock up, one socket a gate.
    for (int g = 0; g < 8; ++g) {
      const Box socket = Cell(layout::kProgressX, layout::kLockBottomRow - layout::kCellSize * g);
      if (g <= gate) {
        EXPECT_TRUE(frame.Filled(socket, colour::kGlyphs[layout::kFirstEmblemCell + g]))
            << "gate " << g;
      } else {
        EXPECT_TRUE(frame.Filled(socket, colour::kTerminal)) << "gate " << g;
      }
    }
    const int middle = layout::kLockBottomRow - layout::kCellSize * gate + layout::kCellSize / 2;
    EXPECT_EQ(frame.BoxOf(kPointer),
              (Box{layout::kPointerX, middle - 3, layout::kPointerX + 3, middle + 3}));
    for (int step = 0; step < 10 && screen->gate() == gate; ++step) {
      Tap({}, 1000);
    }
  }
}

TEST_F(PuzzleScreenDrawTest, NextGatesFirstFrameShowsItsLockAtRest) {
  // The last shift of the first gate empties its lock in a cascade of two
  // turns, whose glyphs are still leaving when the lock is found open.
  Start(MakeRun({{"AB/BA", ""}, {kOpenable, kOpenableKey}}));
  Tap({Button::A, Button::Right}, 16);
  Tap({}, 150);
  ASSERT_TRUE(screen->open());
  ASSERT_FALSE(screen->animation().leaving().empty());
  while (screen->gate() == 0) {
    Tap({}, 16);
  }
  const Frame first = Draw();
  EXPECT_TRUE(screen->animation().leaving().empty());
  for (const Tile& tile : screen->animation().tiles()) {
    EXPECT_TRUE(testing::Unanimated(tile));
    EXPECT_EQ(tile.alpha, 1.0f);
  }
  // A second later, the same picture but for the pulsing cursor.
  Tap({}, 1000);
  const Frame later = Draw();
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      if (x < 64 || x >= 80 || y < 160 || y >= 176) {
        ASSERT_EQ(first.at(x, y), later.at(x, y)) << "at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace talmeth
