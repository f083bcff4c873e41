#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/input.h"
#include "game/driving/device_events.h"
#include "game/model/gate_play.h"
#include "game/puzzle_layout.h"
#include "game/puzzle_screen.h"
#include "tests/drawn_puzzle_screen.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::MakeRun;
using Direction = LockPuzzle::Direction;
using Button = Input::Button;

// The mouse and fingers on the puzzle screen through SDL's own events, read
// by the real Input, on a real window whose renderer maps them to the
// screen's pixels.
class PuzzleScreenPointerTest : public testing::DrawnPuzzleScreenTest {
 protected:
  void SetUp() override {
    DrawnPuzzleScreenTest::SetUp();
    input.set_pointer_area(graphics->width(), graphics->height());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A 3 by 2 lock, far from its key.
    Start(MakeRun({{"ABC/DEF", "F"}}));
  }

  // One step with the events queued during it.
  void Step(const std::function<void()>& push) {
    push();
    input.process();
    screen->update(input, *audio, 16);
  }

  // A cell's middle in the screen's pixels, and in the window's.
  static SDL_Point Cell(int column, int row) {
    return {layout::kLockLeft + layout::kCellSize * column + layout::kCellSize / 2,
            layout::kLockBottomRow - layout::kCellSize * row + layout::kCellSize / 2};
  }

  // The mouse dragged from a cell by (dx, dy) screen pixels, in steps,
  // through a window that shows the screen `scale` times over, `left` and
  // `top` pixels in.
  void MouseDrag(SDL_Point from, int dx, int dy, int scale = 1, int left = 0, int top = 0) {
    const auto at = [&](int x, int y) { return SDL_Point{left + scale * x, top + scale * y}; };
    const SDL_Point down = at(from.x, from.y);
    const SDL_Point half = at(from.x + dx / 2, from.y + dy / 2);
    const SDL_Point end = at(from.x + dx, from.y + dy);
    Step([&] { driving::PushMouseButton(true, down.x, down.y, false, WindowId()); });
    Step([&] { driving::PushMouseMotion(half.x, half.y, WindowId()); });
    Step([&] { driving::PushMouseMotion(end.x, end.y, WindowId()); });
    Step([&] { driving::PushMouseButton(false, end.x, end.y, false, WindowId()); });
  }

  Uint32 WindowId() const { return SDL_GetWindowID(graphics->window()); }
};

TEST_F(PuzzleScreenPointerTest, ATapPutsTheCursorOnTheCellAndADragShiftsItsLine) {
  struct Case {
    const char* what;
    SDL_Point from;
    int dx;
    int dy;
    int cursor_x;
    int cursor_y;
    bool shifts;
    Direction direction;
  };
  const Case cases[] = {
      {"a tap", Cell(2, 1), 0, 0, 2, 1, false, Direction::Up},
      {"a drag along the bottom row", Cell(1, 0), 10, 0, 1, 0, true, Direction::Right},
      {"a drag up the right column", Cell(2, 0), 0, -12, 2, 0, true, Direction::Up},
      {"a short drag", Cell(1, 1), 5, 0, 0, 0, false, Direction::Up},
      {"a drag from beside the lock",
       {layout::kLockLeft - 8, Cell(0, 0).y},
       16,
       0,
       0,
       0,
       false,
       Direction::Up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(MakeRun({{"ABC/DEF", "F"}}));
    MouseDrag(c.from, c.dx, c.dy);
    EXPECT_EQ(screen->puzzle().cursor_x(), c.cursor_x);
    EXPECT_EQ(screen->puzzle().cursor_y(), c.cursor_y);
    ASSERT_EQ(screen->shifting(), c.shifts);
    if (c.shifts) {
      ASSERT_TRUE(player->Settle());
      GatePlay expected(testing::Lock("ABC/DEF"), testing::Lock("F"), {});
      ASSERT_TRUE(expected.PlaceCursor(c.cursor_x, c.cursor_y));
      expected.Shift(c.direction);
      EXPECT_TRUE(screen->puzzle().SameGrid(expected.lock())) << screen->puzzle().ToString();
    }
  }
}

// Full screen letterboxes the picture at a whole scale: the mouse is read
// through it, and a drag shifts the line it began on.
TEST_F(PuzzleScreenPointerTest, ADragThroughALetterboxShiftsTheLineItBeganOn) {
  SDL_SetWindowSize(graphics->window(), 3 * 256 + 100, 3 * 224 + 40);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  MouseDrag(Cell(1, 1), -12, 0, 3, 50, 20);
  EXPECT_EQ(screen->puzzle().cursor_y(), 1);
  EXPECT_TRUE(screen->shifting()) << "the top row, to the left";
}

// A finger's drag, told by SDL as a touch and again as the mouse, shifts once.
TEST_F(PuzzleScreenPointerTest, ATouchToldTwiceShiftsOnce) {
  const auto fraction = [](SDL_Point p) {
    return std::pair<float, float>{static_cast<float>(p.x) / 256, static_cast<float>(p.y) / 224};
  };
  const auto [x0, y0] = fraction(Cell(0, 0));
  const auto [x1, y1] = fraction({Cell(0, 0).x + 12, Cell(0, 0).y});
  const SDL_Point down = Cell(0, 0);
  Step([&] {
    driving::PushFinger(SDL_FINGERDOWN, 4, x0, y0);
    driving::PushMouseButton(true, down.x, down.y, true, WindowId());
  });
  Step([&] {
    driving::PushFinger(SDL_FINGERMOTION, 4, x1, y1);
    driving::PushMouseMotion(down.x + 12, down.y, WindowId(), true);
  });
  EXPECT_TRUE(screen->shifting());
  ASSERT_TRUE(player->Settle());
  EXPECT_EQ(screen->run().play().shifts_made(), 1);
}

// The shoulder buttons latch the shift: one press, then a direction shifts
// once; pressed again before a direction, the latch lets go.
TEST_F(PuzzleScreenPointerTest, AShoulderLatchesOneShiftWithoutHolding) {
  Tap({Button::L});
  EXPECT_TRUE(CursorDrawnArmed()) << "the cursor shows it as it shows a held shift";
  Tap({Button::Right});
  EXPECT_TRUE(screen->shifting());
  EXPECT_FALSE(CursorDrawnArmed());
  ASSERT_TRUE(player->Settle());
  Tap({Button::Up});
  EXPECT_FALSE(screen->shifting()) << "once only: the next direction moves";
  EXPECT_EQ(screen->puzzle().cursor_y(), 1);

  Tap({Button::R});
  EXPECT_TRUE(CursorDrawnArmed());
  Tap({Button::L});
  EXPECT_FALSE(CursorDrawnArmed()) << "let go";
  Tap({Button::Left});
  EXPECT_FALSE(screen->shifting());
}

}  // namespace
}  // namespace talmeth
