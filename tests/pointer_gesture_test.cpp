/*
 * Replays scripted presses, moves, releases and cancels through a PointerGesture and compares what
 * it makes of them. Each case is a list of events that Play feeds in order to a new gesture,
 * turning every action that does something into a line of text. A tap comes out as a selected
 * cell, a long enough straight drag as one shift of the pressed cell's line, and anything unclear
 * as no action.
 */
#include "game/model/pointer_gesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmeth {
namespace {

using Action = PointerGesture::Action;
using Kind = Action::Kind;
using Direction = LockPuzzle::Direction;

// A lock of 3 columns and 2 rows, column 0 from x = 64, row 0 up from y = 176.
const PointerGesture::Area kArea{64, 176, 16, 3, 2};

// The middle of a cell on the screen.
float CellX(int column) { return 64.0F + 16.0F * static_cast<float>(column) + 8.0F; }
// Screen y grows downwards while rows count upwards, so row 0 has its middle at 168 and row 1 at
// 152.
float CellY(int row) { return 176.0F - 16.0F * static_cast<float>(row) - 8.0F; }

struct Event {
  enum class Type { Press, Move, Release, Cancel };
  Type type;
  int id;
  float x;
  float y;
};

// The id tells pointers apart; cases with a single pointer leave it at 0.
Event Press(float x, float y, int id = 0) { return {Event::Type::Press, id, x, y}; }
Event Move(float x, float y, int id = 0) { return {Event::Type::Move, id, x, y}; }
Event Release(float x, float y, int id = 0) { return {Event::Type::Release, id, x, y}; }
Event Cancel() { return {Event::Type::Cancel, 0, 0, 0}; }

std::string Describe(const Action& action) {
  switch (action.kind) {
    case Kind::None:
      return "nothing";
    case Kind::Select:
      return "select " + std::to_string(action.x) + "," + std::to_string(action.y);
    case Kind::Shift:
      return "shift " + std::to_string(action.x) + "," + std::to_string(action.y) + " " +
             std::to_string(static_cast<int>(action.direction));
  }
  return "?";
}

// Everything the gesture made of the events, in order.
std::vector<std::string> Play(const std::vector<Event>& events) {
  PointerGesture gesture;
  std::vector<std::string> actions;
  for (const Event& e : events) {
    Action action;
    switch (e.type) {
      case Event::Type::Press:
        // The area is given at the press alone, so moves and releases are judged from the cell and
        // point where the gesture began.
        action = gesture.Press(e.id, e.x, e.y, kArea);
        break;
      case Event::Type::Move:
        action = gesture.Move(e.id, e.x, e.y);
        break;
      case Event::Type::Release:
        action = gesture.Release(e.id, e.x, e.y);
        break;
      case Event::Type::Cancel:
        gesture.Cancel();
        break;
    }
    // Events without an action leave no entry, so an empty expected list means that not one event
    // of the case selected or shifted.
    if (action.kind != Kind::None) {
      actions.push_back(Describe(action));
    }
  }
  return actions;
}

// Goes through Describe so that expected and played shifts are worded alike, the direction as its
// number.
std::string Shift(int x, int y, Direction d) { return Describe({Kind::Shift, x, y, d}); }

TEST(PointerGestureTest, EachGestureDoesWhatAPlayerMeans) {
  const float x = CellX(1);
  const float y = CellY(0);
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<std::string> actions;
  };
  // The distances bracket the limits on a cell of 16 pixels: 8 along one axis shifts, 6 does not,
  // yet 6 is already too far for a tap. The drag has to keep to one axis, so 9 by 1 shifts while 9
  // by 9 and 6 by 9 give nothing, and going back the other way after 6 gives nothing either. The
  // lock spans x 64 to 112 and y 144 to 176; a press outside it starts no gesture, even if the
  // pointer then moves in. A second press spoils the gesture, but a stray move of another id is
  // ignored.
  const Case cases[] = {
      {"a tap puts the cursor on the cell", {Press(x, y), Release(x + 1, y - 1)}, {"select 1,0"}},
      {"a tap on the top left cell",
       {Press(CellX(0) - 7, CellY(1) - 7), Release(CellX(0) - 7, CellY(1) - 7)},
       {"select 0,1"}},
      {"a drag along a row, right",
       {Press(x, y), Move(x + 5, y), Move(x + 9, y + 1), Release(x + 9, y)},
       {Shift(1, 0, Direction::Right)}},
      {"a drag along a row, left", {Press(x, y), Move(x - 8, y)}, {Shift(1, 0, Direction::Left)}},
      {"a drag up a column", {Press(x, y), Move(x + 2, y - 9)}, {Shift(1, 0, Direction::Up)}},
      {"a drag down a column",
       {Press(x, CellY(1)), Move(x, CellY(1) + 12)},
       {Shift(1, 1, Direction::Down)}},
      {"a drag that ends as it is let go",
       {Press(x, y), Release(x + 10, y)},
       {Shift(1, 0, Direction::Right)}},
      {"one shift per drag, however far",
       {Press(x, y), Move(x + 9, y), Move(x + 40, y), Move(x - 40, y), Release(x - 40, y)},
       {Shift(1, 0, Direction::Right)}},
      {"a short drag", {Press(x, y), Move(x + 6, y), Release(x + 6, y)}, {}},
      {"a drag that turns", {Press(x, y), Move(x + 6, y), Move(x + 6, y + 9), Release(x, y)}, {}},
      {"a diagonal drag", {Press(x, y), Move(x + 9, y + 9), Release(x + 9, y + 9)}, {}},
      {"a drag that turns back", {Press(x, y), Move(x + 6, y), Move(x - 9, y), Release(x, y)}, {}},
      {"a second finger",
       {Press(x, y, 1), Press(CellX(2), y, 2), Move(x + 12, y, 1), Release(x + 12, y, 1),
        Release(CellX(2), y, 2)},
       {}},
      {"a cancelled drag", {Press(x, y), Cancel(), Move(x + 12, y), Release(x + 12, y)}, {}},
      {"another pointer's moves",
       {Press(x, y, 1), Move(x + 12, y, 2), Release(x, y, 1)},
       {"select 1,0"}},
      {"a drag started left of the lock", {Press(56, y), Move(72, y), Release(72, y)}, {}},
      {"a drag started above the lock", {Press(x, CellY(2)), Move(x, CellY(1)), Release(x, y)}, {}},
      {"a press right of the lock", {Press(CellX(3), y), Release(CellX(3), y)}, {}},
      {"a new press after a drag is a gesture of its own",
       {Press(x, y), Move(x + 9, y), Release(x + 9, y), Press(x, y), Release(x, y)},
       {Shift(1, 0, Direction::Right), "select 1,0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Play(c.events), c.actions) << c.what;
  }
}

TEST(PointerGestureTest, AnEmptyLockTakesNoGesture) {
  PointerGesture gesture;
  // The point is the middle of cell 0,0 in kArea, so the press is refused for the lack of columns
  // and rows, not for its place.
  EXPECT_EQ(gesture.Press(0, 72, 168, {64, 176, 16, 0, 0}).kind, Kind::None);
  EXPECT_FALSE(gesture.active());
  EXPECT_EQ(gesture.Release(0, 72, 168).kind, Kind::None);
}

}  // namespace
}  // namespace talmeth
