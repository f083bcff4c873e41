#include "game/mouse_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/input.h"
#include "game/controls.h"
#include "game/driving/device_events.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"
#include "game/puzzle_screen.h"
#include "tests/drawn_puzzle_screen.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Box;
using testing::MakeRun;
using Button = Input::Button;
using Control = MouseControls::Control;

constexpr std::uint32_t kPlate = palette::kInk;
constexpr std::uint32_t kHeldPlate = palette::kTealD;

// The mouse on the puzzle screen's plates through SDL's own events, read by
// the real Input, on a real window.
class MouseControlsTest : public testing::DrawnPuzzleScreenTest {
 protected:
  void SetUp() override {
    DrawnPuzzleScreenTest::SetUp();
    input.set_pointer_area(graphics->width(), graphics->height());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    StartOnSecondGate("ABC/DEF/BCA", "F");
  }

  // One step with the events queued before it.
  void Step(const std::function<void()>& push = [] {}) {
    push();
    input.process();
    screen->update(input, *audio, 16);
  }

  void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    for (const bool down : {true, false}) {
      Step([&] {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(graphics->window());
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
      });
    }
  }

  static SDL_Point Middle(const Control& control) {
    return {control.x + layout::kControlWidth / 2, control.y + layout::kControlHeight / 2};
  }

  // A shift of the bottom row, settled.
  void Shift() {
    Tap({Button::A, Button::Right});
    ASSERT_TRUE(player->Settle());
  }
};

// Each plate holds down the logical button of its keys while the mouse
// button is down on it, lit as it is held, and lets go when the mouse does,
// wherever that is.
TEST_F(MouseControlsTest, EachPlateHoldsItsButtonWhileTheMouseIsDownOnIt) {
  const SDL_Point lock_cell{layout::kLockLeft + 8, layout::kLockBottomRow + 8};
  for (const Control& control : MouseControls::kControls) {
    SCOPED_TRACE(control.label);
    const SDL_Point middle = Middle(control);
    Step([&] { driving::PushMouseButton(true, middle.x, middle.y); });
    EXPECT_EQ(Draw().at(control.x + 1, control.y + 1), kHeldPlate);
    Step();
    EXPECT_TRUE(input.pressed(control.button));
    EXPECT_TRUE(input.held(control.button));
    EXPECT_EQ(input.device(), Input::Device::Mouse);
    Step([&] { driving::PushMouseButton(false, lock_cell.x, lock_cell.y); });
    EXPECT_EQ(Draw().at(control.x + 1, control.y + 1), kPlate);
    Step();
    EXPECT_TRUE(input.released(control.button));
    EXPECT_FALSE(input.held(control.button));
    Tap({Button::Select});
  }
}

// What the plates and the right button do is what the keys do.
TEST_F(MouseControlsTest, ClicksUndoRedoHintAndResetAsTheKeysDo) {
  const auto click = [this](Button button) {
    for (const Control& control : MouseControls::kControls) {
      if (control.button == button) Click(Middle(control).x, Middle(control).y);
    }
    Step();
  };
  Shift();
  ASSERT_EQ(screen->run().play().undo_depth(), 1U);
  click(Button::B);
  EXPECT_EQ(screen->run().play().undo_depth(), 0U) << "Undo";
  click(Button::X);
  EXPECT_EQ(screen->run().play().undo_depth(), 1U) << "Redo";
  Click(128, 100, SDL_BUTTON_RIGHT);
  Step();
  EXPECT_EQ(screen->run().play().undo_depth(), 0U) << "a right click";
  Click(128, 100, SDL_BUTTON_MIDDLE);
  Step();
  EXPECT_EQ(screen->run().play().redo_depth(), 1U) << "a middle click does nothing";
  click(Button::Y);
  EXPECT_EQ(screen->hint().stage, ShownHint::Stage::Line) << "Hint";
  Shift();
  click(Button::Select);
  EXPECT_EQ(screen->puzzle().ToString(), state.puzzles[1].ToString()) << "Reset";
}

// Shown once the mouse is used, gone at a key, a controller or a finger; a
// click where a plate stands brings them back and presses it at once.
TEST_F(MouseControlsTest, PlatesShowOnceTheMouseIsUsedAndGoAtAnotherDevice) {
  const Control& undo = MouseControls::kControls[0];
  const auto shown = [this, &undo] { return Draw().at(undo.x + 1, undo.y + 1) == kPlate; };
  EXPECT_FALSE(shown()) << "before the mouse";
  Click(layout::kLockLeft + 8, layout::kLockBottomRow + 8);
  EXPECT_TRUE(shown()) << "after a click on the lock";
  Step([] { driving::PushKey(SDL_SCANCODE_LEFT, true); });
  EXPECT_FALSE(shown()) << "after a key";
  EXPECT_EQ(Draw().at(undo.x + 1, undo.y + 1), testing::colour::kTerminal);
  Click(128, 100, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(shown()) << "after a right click";
  Step([] { driving::PushFinger(SDL_FINGERDOWN, 1, 0.5F, 0.5F); });
  EXPECT_FALSE(shown()) << "after a finger";
  Shift();
  Click(Middle(undo).x, Middle(undo).y);
  Step();
  EXPECT_EQ(screen->run().play().undo_depth(), 0U) << "the first click undid";
}

// The first gate's controls, the stuck help and the hint's way back name the
// mouse's ways once it is used.
TEST_F(MouseControlsTest, ControlsAreWordedForTheMouseOnceItIsUsed) {
  Click(128, 100);
  const Controls controls = Controls::Of(input);
  EXPECT_EQ(controls.NarrowLines(),
            (std::vector<std::string>{"Click cell: move", "Drag a line", "to shift it",
                                      "R-click: undo", "Reset: undo all", "Full: fullscreen"}));
  EXPECT_EQ(controls.Lines(),
            (std::vector<std::string>{"Click cell: move", "Drag a line to shift it", "Hint: hint",
                                      "R-click: undo", "Redo: redo", "Reset: undo all",
                                      "Full: fullscreen"}));
  const std::size_t board_chars = layout::kBoardRows * layout::kCellSize / layout::kFontWidth;
  for (const std::string& line : controls.NarrowLines()) {
    EXPECT_LE(line.size(), board_chars) << line;
  }
}

// Under every plate the screen draws nothing but its backdrop, on a lock
// that fills the board beside a KEY that widens its panel, with the help of
// a stuck lock and the hint's way back named under the status; and the
// plates keep clear of the board's and the status display's brass frames,
// which terminal.png paints 5 and 9 pixels beyond their glass.
TEST_F(MouseControlsTest, PlatesCoverNothingOfTheLockTheKeyOrTheStatus) {
  constexpr int kBoardFrame = 5;
  constexpr int kStatusFrame = 9;
  const Box board{layout::kLockLeft - kBoardFrame,
                  layout::kLockBottomRow + layout::kCellSize -
                      layout::kBoardRows * layout::kCellSize - kBoardFrame,
                  layout::kLockLeft + layout::kBoardRows * layout::kCellSize + kBoardFrame,
                  layout::kLockBottomRow + layout::kCellSize + kBoardFrame};
  const Box status{layout::kMessageX - kStatusFrame, layout::kMessageY - kStatusFrame + 2,
                   layout::kMessageX + layout::kMessageWidth + kStatusFrame,
                   layout::kMessageY + layout::kMessageHeight + kStatusFrame - 2};
  const auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  StartOnSecondGate("ABCDEFAB/BCDEFABC/CDEFABCD/DEFABCDE/EFABCDEF/FABCDEFA/ABCDEFAB/BCDEFABC",
                    "ABCD");
  Click(128, 100);
  Tap({Button::Y});
  const testing::Frame with = Draw();
  Step([] { driving::PushKey(SDL_SCANCODE_LEFT, true); });
  const testing::Frame without = Draw();
  for (const Control& control : MouseControls::kControls) {
    SCOPED_TRACE(control.label);
    const Box plate{control.x, control.y, control.x + layout::kControlWidth,
                    control.y + layout::kControlHeight};
    EXPECT_FALSE(overlap(plate, board));
    EXPECT_FALSE(overlap(plate, status));
    for (int y = plate.top; y < plate.bottom; ++y) {
      for (int x = plate.left; x < plate.right; ++x) {
        ASSERT_EQ(without.at(x, y), testing::colour::kTerminal) << x << "," << y;
      }
    }
    EXPECT_EQ(with.at(plate.left + 1, plate.top + 1), kPlate);
  }
}

}  // namespace
}  // namespace talmeth
