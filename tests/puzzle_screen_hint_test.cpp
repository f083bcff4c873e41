// The puzzle screen's hint and redo, as a player at the keyboard meets them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/driving/trail_player.h"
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
using Stage = PuzzleScreen::HintStage;

constexpr std::uint32_t kOutline = palette::kAquaL;
constexpr std::uint32_t kShadow = palette::kInk;
// The checkerboard opens by three column shifts.
constexpr char kCheckerboard[] = "ABA/BAB/ABA";
const LockPuzzle::Trail kCheckerboardWay = {
    {Direction::Up, 0}, {Direction::Down, 1}, {Direction::Up, 0}};
// Where the status display's words and the help above the board stand.
constexpr int kStatusWordsY = 188;
constexpr int kHelpLineY[] = {48, 64, 80, 96};

class PuzzleScreenHintTest : public testing::DrawnPuzzleScreenTest {
 protected:
  void SetUp() override {
    DrawnPuzzleScreenTest::SetUp();
    // The status and the help above the board, read back as words.
    testing::WriteLetteredFont("magnetic.png");
  }

  // The checkerboard as gate 1, with its known way.
  void StartOnCheckerboard() { StartOnSecondGate(kCheckerboard, "", kCheckerboardWay); }

  // Presses the hint key until it answers, one frame a press at most.
  Hint AskHint() {
    Tap({Button::Y});
    for (int frame = 0; frame < 1000 && screen->hint().kind == Hint::Kind::Thinking; ++frame) {
      Tap({});
    }
    return screen->hint();
  }

  std::string Status() { return ReadText(Draw(), kStatusWordsY).text; }

  // A shift from the live lock that leaves it stuck.
  std::optional<LockPuzzle::Step> StuckMaking() const {
    for (const Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      const int lines =
          LockPuzzle::Vertical(d) ? screen->puzzle().width() : screen->puzzle().height();
      for (int index = 0; index < lines; ++index) {
        LockPuzzle lock = screen->puzzle();
        lock.ShiftLine(d, index);
        lock.ClearAll();
        if (lock.Stuck(screen->solution())) {
          return LockPuzzle::Step{d, index};
        }
      }
    }
    return std::nullopt;
  }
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
  EXPECT_EQ(screen->hint_stage(), Stage::Line);
  // Column 0 of three rows: x 64 to 80, rows 2 to 0 from y 128 to 176, on a
  // dark edge one pixel outside.
  Frame frame = Draw();
  EXPECT_EQ(frame.BoxOf(kOutline), (Box{64, 128, 80, 176}));
  EXPECT_EQ(frame.BoxOf(kShadow), (Box{63, 127, 81, 177}));
  const Box inside{65, 129, 79, 175};
  EXPECT_EQ(frame.BoxOf(kOutline, inside), Box{}) << "the first stage shows no direction";

  Tap({Button::Y});
  EXPECT_EQ(screen->hint_stage(), Stage::Direction);
  frame = Draw();
  const Box arrow = frame.BoxOf(kOutline, inside);
  ASSERT_FALSE(arrow == Box{});
  // Nine pixels wide about x 72, the column's middle.
  EXPECT_EQ(arrow.left + arrow.right - 1, 2 * 72) << "centred on the column";
  // Pointing up: its tip, on top, is narrower than its base.
  auto width_at = [&frame, &arrow](const int y) {
    return frame.BoxOf(kOutline, {arrow.left, y, arrow.right, y + 1}).right -
           frame.BoxOf(kOutline, {arrow.left, y, arrow.right, y + 1}).left;
  };
  EXPECT_LT(width_at(arrow.top), width_at(arrow.bottom - 1));

  Tap({Button::Left});
  Tap({Button::A, Button::Up});
  EXPECT_EQ(screen->hint_stage(), Stage::None) << "a shift takes the hint away";
  EXPECT_EQ(Draw().BoxOf(kOutline), Box{});
}

TEST_F(PuzzleScreenHintTest, UndoRedoAndResetTakeTheHintAway) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  for (const Button button : {Button::B, Button::X, Button::Select}) {
    AskHint();
    ASSERT_EQ(screen->hint_stage(), Stage::Line);
    Tap({button});
    EXPECT_EQ(screen->hint_stage(), Stage::None) << static_cast<int>(button);
    EXPECT_EQ(Draw().BoxOf(kOutline), Box{}) << static_cast<int>(button);
  }
}

TEST_F(PuzzleScreenHintTest, FollowingOnlyHintsOpensEveryGateOfARun) {
  GameState run(20261218);
  run.Generate();
  Start(std::move(run));
  for (int round = 0; round < 2000 && !screen->finished(); ++round) {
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
  EXPECT_TRUE(screen->finished());
}

TEST_F(PuzzleScreenHintTest, OffTheWayTheStatusSaysHowManyUndosOrToResetAndNamesTheKeys) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  const std::optional<LockPuzzle::Step> astray = StuckMaking();
  ASSERT_TRUE(astray) << "no shift strands " << screen->puzzle().ToString();
  ASSERT_TRUE(player->Play(*astray));
  ASSERT_TRUE(screen->stuck());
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

  const Hint hint = AskHint();
  ASSERT_EQ(hint.kind, Hint::Kind::Undo);
  EXPECT_EQ(hint.undos, 1u);
  frame = Draw();
  EXPECT_EQ(frame.BoxOf(colour::kMessages[layout::kMessageStuck]), Box{})
      << "UNDO 1 stands in its place";
  EXPECT_EQ(ReadText(frame, kStatusWordsY).text, "UNDO 1");

  // One shift from the start lock the way back is one undo, as near as a
  // reset; one more, and it is a reset.
  Tap({Button::Select});
  Tap({Button::Right});
  ASSERT_TRUE(player->Play({Direction::Up, 1}));
  ASSERT_TRUE(screen->stuck()) << screen->puzzle().ToString();
  EXPECT_EQ(AskHint().kind, Hint::Kind::Undo);
  EXPECT_EQ(Status(), "UNDO 1");
  ASSERT_TRUE(player->Play({Direction::Left, 0}));
  EXPECT_EQ(AskHint().kind, Hint::Kind::Reset);
  EXPECT_EQ(ReadText(Draw(), kStatusWordsY).text, "RESET");
}

TEST_F(PuzzleScreenHintTest, RedoTakesBackTheUndoAndANewShiftForgetsIt) {
  StartOnCheckerboard();
  ASSERT_TRUE(player->Play({Direction::Up, 0}));
  Tap({Button::Right});
  const std::string shifted = screen->puzzle().ToString();

  Tap({Button::B});
  EXPECT_EQ(screen->puzzle().ToString(), "ABA/BAB/ABA:0,0");
  EXPECT_EQ(screen->redo_depth(), 1u);
  Tap({Button::X});
  EXPECT_EQ(screen->puzzle().ToString(), shifted) << "lock and cursor as before the undo";
  EXPECT_EQ(screen->redo_depth(), 0u);

  audio->stop_samples();
  Tap({Button::X});
  EXPECT_TRUE(screen->bumping()) << "nothing to redo shakes the cursor";
  EXPECT_EQ(testing::PlayingSamples(*audio), std::set<std::string>{"bump.wav"});
  EXPECT_EQ(screen->puzzle().ToString(), shifted);

  Tap({Button::B});
  ASSERT_EQ(screen->redo_depth(), 1u);
  ASSERT_TRUE(player->Play({Direction::Down, 1}));
  EXPECT_EQ(screen->redo_depth(), 0u) << "a new shift forgets what could be redone";
}

}  // namespace
}  // namespace talmeth
