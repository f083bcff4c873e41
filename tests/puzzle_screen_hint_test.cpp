// The puzzle screen's hint and redo, as a player at the keyboard meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/driving/trail_player.h"
#include "game/model/known_way.h"
#include "game/model/run_generator.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"
#include "game/puzzle_screen.h"
#include "tests/drawn_puzzle_screen.h"
#include "tests/lock_testing.h"
#include "tests/screen_testing.h"

namespace talmeth {
namespace {

using driving::TrailPlayer;
using testing::Box;
using testing::Frame;
using testing::Lock;
using testing::MakeRun;
using testing::ReadText;
namespace colour = testing::colour;
using Direction = LockPuzzle::Direction;
using Hint = GatePlay::Hint;
using Stage = ShownHint::Stage;

constexpr std::uint32_t kOutline = palette::kAquaL;
constexpr std::uint32_t kShadow = palette::kInk;
// The checkerboard opens by three column shifts.
constexpr char kCheckerboard[] = "ABA/BAB/ABA";
const LockPuzzle::Trail kCheckerboardWay = {
    {Direction::Up, 0}, {Direction::Down, 1}, {Direction::Up, 0}};
// Where the status display's words, the key under it and the help above the
// board stand.
constexpr int kStatusWordsY = 188;
constexpr int kStatusKeyY = 207;
constexpr int kHelpLineY[] = {48, 64, 80, 96};
constexpr int kBoardBottom = layout::kLockBottomRow + layout::kCellSize;
// The status display's glass, where its words change.
const Box kStatusWords{90, 188, 166, 204};

// The lock's cells on the screen.
Box CellsOf(const LockPuzzle& lock) {
  return {layout::kLockLeft, kBoardBottom - layout::kCellSize * lock.height(),
          layout::kLockLeft + layout::kCellSize * lock.width(), kBoardBottom};
}

bool Inside(const Box& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The text form of a lock's grid, without its cursor.
std::string Grid(const LockPuzzle& lock) {
  const std::string text = lock.ToString();
  return text.substr(0, text.find(':'));
}

class PuzzleScreenHintTest : public testing::DrawnPuzzleScreenTest {
 protected:
  void SetUp() override {
    DrawnPuzzleScreenTest::SetUp();
    // The status, the key under it and the help above the board, read back
    // as words.
    testing::WriteLetteredFont("magnetic.png");
  }

  // The checkerboard as gate 1, with its known way.
  void StartOnCheckerboard() { StartOnSecondGate(kCheckerboard, "", kCheckerboardWay); }

  // Presses the hint key until it answers, one frame a press at most.
  Hint AskHint() {
    Tap({Button::Y});
    for (int frame = 0; frame < 1000 && screen->hint().answer.kind == Hint::Kind::Thinking;
         ++frame) {
      Tap({});
    }
    return screen->hint().answer;
  }

  // A shift from the live lock that leaves it stuck.
  std::optional<LockPuzzle::Step> StuckMaking() const {
    for (const Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      const int lines =
          LockPuzzle::Vertical(d) ? screen->puzzle().width() : screen->puzzle().height();
      for (int index = 0; index < lines; ++index) {
        LockPuzzle lock = screen->puzzle();
        lock.ShiftLine(d, index);
        lock.ClearAll();
        if (lock.Stuck(screen->run().play().key())) {
          return LockPuzzle::Step{d, index};
        }
      }
    }
    return std::nullopt;
  }

  std::string Status() { return ReadText(Draw(), kStatusWordsY).text; }
};

TEST_F(PuzzleScreenHintTest, FirstPressOutlinesTheLineSecondPointsItsWayAShiftTakesItAway) {
  StartOnCheckerboard();
  // The cursor, drawn over the lock, off the line the hint names.
  Tap({Button::Right});
  EXPECT_EQ(Draw().BoxOf(kOutline), Box{}) << "no hint before it is asked for";

  const Hint hint = AskHint();
  ASSERT_EQ(hint.kind, Hint::Kind::Shift);
  EXPECT_EQ(hint.step.direction, Direction::Up);
  EXPECT_EQ(hint.step.index, 0);
  EXPECT_EQ(screen->hint().stage, Stage::Line);
  // Column 0 of three rows: x 64 to 80, rows 2 to 0 from y 128 to 176, on a
  // dark edge one pixel outside.
  Frame frame = Draw();
  EXPECT_EQ(frame.BoxOf(kOutline), (Box{64, 128, 80, 176}));
  EXPECT_EQ(frame.BoxOf(kShadow), (Box{63, 127, 81, 177}));
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageClosed]), (Box{96, 192, 160, 200}))
      << "the first stage leaves the status as it was";

  Tap({Button::Y});
  EXPECT_EQ(screen->hint().stage, Stage::Direction);
  frame = Draw();
  // Under the column, on the board's frame: six rows of pixels pointing up,
  // the widest at the bottom, on a dark edge as wide as the column.
  EXPECT_EQ(frame.BoxOf(kOutline, {0, 176, 256, 224}), (Box{66, 177, 78, 183}));
  EXPECT_EQ(frame.BoxOf(kShadow, {0, 177, 256, 224}), (Box{64, 177, 80, 184}));
  EXPECT_EQ(frame.BoxOf(kOutline, {0, 177, 256, 178}), (Box{71, 177, 73, 178})) << "its tip";
  EXPECT_EQ(frame.BoxOf(kOutline, {0, 182, 256, 183}), (Box{66, 182, 78, 183})) << "its base";

  Tap({Button::A, Button::Up});
  EXPECT_EQ(screen->hint().stage, Stage::None) << "a shift takes the hint away";
  EXPECT_EQ(Draw().BoxOf(kOutline), Box{});
}

// An 8 x 8 lock that the one shift opens to a key of 2 x 2, which the KEY
// panel holds: once the line is shifted, every column right of the key's is
// of equal glyphs, and then every row above it; before, no line is. For a
// column's shift rows and columns change places.
struct Gate {
  std::string lock;
  std::string key;
};

Gate OneShiftFromItsKey(const LockPuzzle::Step& step) {
  const bool column = LockPuzzle::Vertical(step.direction);
  const char* const key_rows[] = {"CD", "AB"};
  std::string opened;
  for (int y = layout::kBoardRows - 1; y >= 0; --y) {
    for (int x = 0; x < layout::kBoardRows; ++x) {
      const int along = column ? y : x;
      const int across = column ? x : y;
      opened += along >= 2 ? "EF"[along % 2] : (across >= 2 ? 'A' : key_rows[across][along]);
    }
    opened += y > 0 ? "/" : "";
  }
  LockPuzzle lock = Lock(opened);
  lock.ShiftLine(Opposite(step.direction), step.index);
  LockPuzzle key = Lock(opened);
  key.ClearAll();
  return {Grid(lock), Grid(key)};
}

// The arrowhead stands at the foot of the hinted line, beyond the lock, for
// every row and column of a lock that fills the board: nothing of the hint's
// colour is added on any cell, nothing else of the screen changes for it,
// neither the KEY panel nor the column of gates nor the status display's
// frame, and it points the way.
TEST_F(PuzzleScreenHintTest, TheWayIsPointedAtTheFootOfItsLineOutsideEveryCell) {
  for (const Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
    for (int index = 0; index < layout::kBoardRows; ++index) {
      const LockPuzzle::Step step{d, index};
      const bool column = LockPuzzle::Vertical(d);
      SCOPED_TRACE((column ? "column " : "row ") + std::to_string(index) + " way " +
                   std::to_string(static_cast<int>(d)));
      const Gate gate = OneShiftFromItsKey(step);
      StartOnSecondGate(gate.lock, gate.key, {step});
      const Hint hint = AskHint();
      ASSERT_EQ(hint.kind, Hint::Kind::Shift);
      ASSERT_EQ(hint.step.direction, d);
      ASSERT_EQ(hint.step.index, index);
      ASSERT_EQ(hint.to_go, 1);
      // The cursor in the middle of the line already, where the second press
      // leaves it and it hides neither end of the outline.
      const int middle = layout::kBoardRows / 2;
      while (screen->puzzle().cursor_x() != (column ? index : middle)) {
        Tap({Button::Right});
      }
      while (screen->puzzle().cursor_y() != (column ? middle : index)) {
        Tap({Button::Up});
      }
      const Frame outlined = Draw();
      Tap({Button::Y});
      ASSERT_EQ(screen->hint().stage, Stage::Direction);
      const Frame pointed = Draw();

      // Under a column, left of a row: the line's width, eight pixels deep;
      // its tip, two pixels wide, at the lock for Up and Right.
      const int first = column ? layout::kLockLeft + layout::kCellSize * index
                               : layout::kLockBottomRow - layout::kCellSize * index;
      const bool inward = d == Direction::Up || d == Direction::Right;
      const Box foot = column ? Box{first, kBoardBottom, first + 16, kBoardBottom + 8}
                              : Box{layout::kLockLeft - 8, first, layout::kLockLeft, first + 16};
      const Box fill = column ? Box{foot.left + 2, foot.top + 1, foot.right - 2, foot.bottom - 1}
                              : Box{foot.left + 1, foot.top + 2, foot.right - 1, foot.bottom - 2};
      const int tip =
          column ? (inward ? fill.top : fill.bottom - 1) : (inward ? fill.right - 1 : fill.left);
      const Box tip_row = column ? Box{fill.left, tip, fill.right, tip + 1}
                                 : Box{tip, fill.top, tip + 1, fill.bottom};
      const Box tip_pixels = column ? Box{first + 7, tip, first + 9, tip + 1}
                                    : Box{tip, first + 7, tip + 1, first + 9};

      const Box cells = CellsOf(screen->puzzle());
      int added = 0;
      for (int y = 0; y < pointed.height; ++y) {
        for (int x = 0; x < pointed.width; ++x) {
          const bool hint_colour = pointed.at(x, y) == kOutline;
          if (Inside(cells, x, y)) {
            ASSERT_EQ(hint_colour, outlined.at(x, y) == kOutline)
                << "on a cell at " << x << "," << y;
            continue;
          }
          ASSERT_TRUE(!hint_colour || Inside(foot, x, y)) << "at " << x << "," << y;
          if (pointed.at(x, y) != outlined.at(x, y)) {
            ++added;
            ASSERT_TRUE(Inside(foot, x, y) || Inside(kStatusWords, x, y)) << "at " << x << "," << y;
          }
        }
      }
      EXPECT_GT(added, 0);
      EXPECT_EQ(pointed.BoxOf(kOutline, foot), fill);
      EXPECT_EQ(pointed.BoxOf(kOutline, tip_row), tip_pixels) << "pointing the way";
    }
  }
}

// The second press tells how many shifts the way has left and puts the
// cursor on the line, keeping its place along the line, so that the shift
// button alone follows the hint; the last shift of the way says 1 TO GO.
TEST_F(PuzzleScreenHintTest, SecondPressCountsTheShiftsLeftAndPutsTheCursorOnTheLine) {
  struct Case {
    const char* lock;
    const char* key;
    LockPuzzle::Trail way;
  };
  const Case cases[] = {
      {kCheckerboard, "", kCheckerboardWay},
      // The bottom row shifted left makes the right column equal.
      {"ABE/ECD", "AB/CD", {{Direction::Left, 0}}},
      // No line of equal glyphs: a row and a column shifted off the key.
      {"BAE/CFE/ADC", "EFA/CDE/ABC", {{Direction::Right, 2}, {Direction::Up, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    StartOnSecondGate(c.lock, c.key, c.way);
    int to_go = 0;
    for (int shift = 0; !screen->open(); ++shift) {
      ASSERT_LT(shift, 20);
      const Hint hint = AskHint();
      ASSERT_EQ(hint.kind, Hint::Kind::Shift) << screen->puzzle().ToString();
      if (to_go > 0) {
        EXPECT_EQ(hint.to_go, to_go - 1) << "one shift fewer";
      }
      to_go = hint.to_go;
      // The cursor off the line and off the first cell along it.
      const bool column = LockPuzzle::Vertical(hint.step.direction);
      const LockPuzzle& lock = screen->puzzle();
      Tap({column ? Button::Up : Button::Right});
      for (int moves = 0;
           moves < 8 && (column ? lock.cursor_x() : lock.cursor_y()) == hint.step.index; ++moves) {
        Tap({column ? Button::Right : Button::Up});
      }
      const int kept = column ? lock.cursor_y() : lock.cursor_x();
      EXPECT_EQ(Status(), "") << "the line alone";

      Tap({Button::Y});
      EXPECT_EQ(Status(), std::to_string(to_go) + " TO GO");
      EXPECT_EQ(lock.cursor_x(), column ? hint.step.index : kept);
      EXPECT_EQ(lock.cursor_y(), column ? kept : hint.step.index);

      LockPuzzle expected = lock;
      expected.ShiftLine(hint.step.direction, hint.step.index);
      expected.ClearAll();
      constexpr Button kDirectionButtons[] = {Button::Up, Button::Down, Button::Left,
                                              Button::Right};
      Tap({Button::A, kDirectionButtons[static_cast<int>(hint.step.direction)]});
      ASSERT_TRUE(player->Settle());
      EXPECT_TRUE(screen->puzzle().SameGrid(expected)) << "the shift follows the hint";
    }
    EXPECT_EQ(to_go, 1) << "the way's last shift";
  }
}

// Asked for the way while the search still thinks, the hint moves the cursor
// when it answers.
TEST_F(PuzzleScreenHintTest, TheWayAskedForWhileTheHintThinksPutsTheCursorOnTheLineAtTheAnswer) {
  RunGenerator run(20261218);
  run.Generate();
  const std::vector<LockPuzzle::Trail> ways = run.ways;
  Start(std::move(run));
  for (int gate = 0; gate < 5; ++gate) {
    ASSERT_TRUE(player->OpenGate(ways[gate])) << player->error();
  }
  // Asked as soon as the gate shows, the hint waits for the gate's way to
  // be made short, a slice a frame.
  Tap({Button::Y});
  ASSERT_EQ(screen->hint().answer.kind, Hint::Kind::Thinking) << "the hint answered at once";
  const int x = screen->puzzle().cursor_x();
  const int y = screen->puzzle().cursor_y();
  Tap({Button::Y});
  ASSERT_EQ(screen->hint().answer.kind, Hint::Kind::Thinking)
      << "the hint answered at the second press";
  EXPECT_EQ(screen->puzzle().cursor_x(), x);
  EXPECT_EQ(screen->puzzle().cursor_y(), y);
  for (int frame = 0; frame < 1000 && screen->hint().answer.kind == Hint::Kind::Thinking; ++frame) {
    Tap({});
  }
  const Hint hint = screen->hint().answer;
  ASSERT_EQ(hint.kind, Hint::Kind::Shift) << screen->puzzle().ToString();
  const bool column = LockPuzzle::Vertical(hint.step.direction);
  EXPECT_EQ(screen->puzzle().cursor_x(), column ? hint.step.index : x);
  EXPECT_EQ(screen->puzzle().cursor_y(), column ? y : hint.step.index);
  EXPECT_EQ(Status(), std::to_string(hint.to_go) + " TO GO");
}

TEST_F(PuzzleScreenHintTest, UndoRedoAndResetTakeTheHintAway) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  for (const Button button : {Button::B, Button::X, Button::Select}) {
    AskHint();
    ASSERT_EQ(screen->hint().stage, Stage::Line);
    Tap({button});
    EXPECT_EQ(screen->hint().stage, Stage::None) << static_cast<int>(button);
    EXPECT_EQ(Draw().BoxOf(kOutline), Box{}) << static_cast<int>(button);
  }
}

TEST_F(PuzzleScreenHintTest, FollowingOnlyHintsOpensEveryGateOfARun) {
  RunGenerator run(20261218);
  run.Generate();
  Start(std::move(run));
  for (int round = 0; round < 2000 && !screen->run().finished(); ++round) {
    const int gate = screen->gate();
    const Hint hint = AskHint();
    if (hint.kind == Hint::Kind::Open) {
      ASSERT_TRUE(player->WaitForNextGate()) << player->error();
      continue;
    }
    ASSERT_EQ(hint.kind, Hint::Kind::Shift)
        << "gate " << gate << " at " << screen->puzzle().ToString();
    ASSERT_TRUE(player->Play(hint.step)) << player->error();
    if (screen->open()) {
      ASSERT_TRUE(player->WaitForNextGate()) << player->error();
    }
  }
  EXPECT_TRUE(screen->run().finished());
}

TEST_F(PuzzleScreenHintTest, OffTheWayTheStatusSaysHowManyUndosOrToResetAndNamesTheKeys) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  const std::optional<LockPuzzle::Step> astray = StuckMaking();
  ASSERT_TRUE(astray) << "no shift strands " << screen->puzzle().ToString();
  ASSERT_TRUE(player->Play(*astray));
  ASSERT_TRUE(screen->run().play().stuck());
  ASSERT_TRUE(player->Settle());
  Frame frame = Draw();
  EXPECT_FALSE(frame.BoxOf(colour::kMessages[layout::kMessageStuck]) == Box{});
  // Undo and reset, the hint and redo, each centred on the board.
  const char* const help[] = {"X: undo", "Tab: reset lock", "V: hint", "C: redo"};
  for (int line = 0; line < 4; ++line) {
    const testing::DrawnText shown = ReadText(frame, kHelpLineY[line]);
    EXPECT_EQ(shown.text, help[line]);
    EXPECT_EQ(shown.left, 128 - 4 * static_cast<int>(shown.text.size()));
  }
  EXPECT_EQ(ReadText(frame, kStatusKeyY).text, "") << "no key under NO WAY ON";

  const Hint hint = AskHint();
  ASSERT_EQ(hint.kind, Hint::Kind::Undo);
  EXPECT_EQ(hint.undos, 1u);
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageStuck]), Box{})
      << "UNDO 1 stands in its place";
  EXPECT_EQ(ReadText(frame, kStatusWordsY).text, "UNDO 1");
  const testing::DrawnText key = ReadText(frame, kStatusKeyY);
  EXPECT_EQ(key.text, "X: undo") << "the key under it";
  EXPECT_EQ(key.left, 128 - 4 * 7);
  Tap({Button::Y});
  EXPECT_EQ(Status(), "UNDO 1") << "the second press adds nothing";

  // One shift from the start lock the way back is one undo, as near as a
  // reset; one more, and it is a reset.
  Tap({Button::Select});
  Tap({Button::Right});
  ASSERT_TRUE(player->Play({Direction::Up, 1}));
  ASSERT_TRUE(screen->run().play().stuck()) << screen->puzzle().ToString();
  EXPECT_EQ(AskHint().kind, Hint::Kind::Undo);
  EXPECT_EQ(Status(), "UNDO 1");
  ASSERT_TRUE(player->Play({Direction::Left, 0}));
  EXPECT_EQ(AskHint().kind, Hint::Kind::Reset);
  frame = Draw();
  EXPECT_EQ(ReadText(frame, kStatusWordsY).text, "RESET");
  EXPECT_EQ(ReadText(frame, kStatusKeyY).text, "Tab: reset lock");

  Tap({Button::Select});
  EXPECT_EQ(ReadText(Draw(), kStatusKeyY).text, "") << "gone with the hint";
}

TEST_F(PuzzleScreenHintTest, RedoTakesBackTheUndoAndANewShiftForgetsIt) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  Tap({Button::Right});
  const std::string shifted = screen->puzzle().ToString();

  Tap({Button::B});
  EXPECT_EQ(screen->puzzle().ToString(), "ABA/BAB/ABA:0,0");
  EXPECT_EQ(screen->run().play().redo_depth(), 1u);
  Tap({Button::X});
  EXPECT_EQ(screen->puzzle().ToString(), shifted) << "lock and cursor as before the undo";
  EXPECT_EQ(screen->run().play().redo_depth(), 0u);

  audio->stop_samples();
  Tap({Button::X});
  EXPECT_TRUE(screen->animation().shaking()) << "nothing to redo shakes the cursor";
  EXPECT_EQ(testing::PlayingSamples(*audio), std::set<std::string>{"bump.wav"});
  EXPECT_EQ(screen->puzzle().ToString(), shifted);

  Tap({Button::B});
  ASSERT_EQ(screen->run().play().redo_depth(), 1u);
  ASSERT_TRUE(player->Play({Direction::Down, 1}));
  EXPECT_EQ(screen->run().play().redo_depth(), 0u) << "a new shift forgets what could be redone";
}

}  // namespace
}  // namespace talmeth
