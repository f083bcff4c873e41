#pragma once

#include "game/model/lock_puzzle.h"

namespace talmeth {

// What a mouse or a finger does on the lock, told from its presses, moves and
// releases in screen pixels. A tap on a cell puts the cursor there. A drag
// started on a cell shifts that cell's row (sideways) or column (up or down)
// one cell its way once it has gone half a cell: once per drag. A drag that
// turns aside or goes back first, a second finger, or a cancel does nothing.
class PointerGesture {
 public:
  // Where the lock lies on the screen: column 0's left edge, row 0's bottom
  // edge (rows go up the screen), the cell's side, and the lock's size.
  struct Area {
    int left = 0;
    int bottom = 0;
    int cell = 1;
    int columns = 0;
    int rows = 0;
  };

  struct Action {
    enum class Kind { None, Select, Shift };
    Kind kind = Kind::None;
    // The cell the gesture began on.
    int x = 0;
    int y = 0;
    LockPuzzle::Direction direction = LockPuzzle::Direction::Up;
  };

  Action Press(int id, float x, float y, const Area& area);
  Action Move(int id, float x, float y);
  Action Release(int id, float x, float y);
  // Whatever is under way comes to nothing.
  void Cancel();

  // A pointer is down on the lock.
  bool active() const { return down_; }

 private:
  bool down_ = false;
  // Nothing more can come of the gesture under way.
  bool spent_ = false;
  int id_ = 0;
  int cell_ = 1;
  float start_x_ = 0;
  float start_y_ = 0;
  int cell_x_ = 0;
  int cell_y_ = 0;
  // How far the pointer has gone from where it went down, each way.
  float left_ = 0;
  float right_ = 0;
  float up_ = 0;
  float down_by_ = 0;
};

}  // namespace talmeth
