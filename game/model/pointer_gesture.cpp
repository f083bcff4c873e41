#include "game/model/pointer_gesture.h"

#include <algorithm>
#include <cmath>

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;

// A drag counts once it has gone half a cell; up to a quarter of a cell
// aside, or back, is the wobble of a hand, and more spoils it. A press that
// moves no more than that is a tap.
constexpr float kDragShare = 0.5F;
constexpr float kWobbleShare = 0.25F;

}  // namespace

PointerGesture::Action PointerGesture::Press(int id, float x, float y, const Area& area) {
  if (down_) {
    // A second finger: neither finger's drag counts.
    spent_ = true;
    return {};
  }
  const int column = static_cast<int>(
      std::floor((x - static_cast<float>(area.left)) / static_cast<float>(area.cell)));
  const int row = static_cast<int>(
      std::floor((static_cast<float>(area.bottom) - y) / static_cast<float>(area.cell)));
  if (column < 0 || column >= area.columns || row < 0 || row >= area.rows) {
    return {};
  }
  down_ = true;
  spent_ = false;
  id_ = id;
  cell_ = area.cell;
  start_x_ = x;
  start_y_ = y;
  cell_x_ = column;
  cell_y_ = row;
  left_ = right_ = up_ = down_by_ = 0;
  return {};
}

PointerGesture::Action PointerGesture::Move(int id, float x, float y) {
  if (!down_ || id != id_ || spent_) {
    return {};
  }
  const float dx = x - start_x_;
  const float dy = y - start_y_;
  right_ = std::max(right_, dx);
  left_ = std::max(left_, -dx);
  down_by_ = std::max(down_by_, dy);
  up_ = std::max(up_, -dy);
  const float drag = kDragShare * static_cast<float>(cell_);
  const float wobble = kWobbleShare * static_cast<float>(cell_);
  // Which way the drag has gone half a cell, and how far it went every
  // other way on the way there.
  Direction direction;
  float aside;
  if (right_ >= drag) {
    direction = Direction::Right;
    aside = std::max({left_, up_, down_by_});
  } else if (left_ >= drag) {
    direction = Direction::Left;
    aside = std::max({right_, up_, down_by_});
  } else if (up_ >= drag) {
    direction = Direction::Up;
    aside = std::max({left_, right_, down_by_});
  } else if (down_by_ >= drag) {
    direction = Direction::Down;
    aside = std::max({left_, right_, up_});
  } else {
    return {};
  }
  spent_ = true;
  if (aside > wobble) {
    return {};
  }
  return {Action::Kind::Shift, cell_x_, cell_y_, direction};
}

PointerGesture::Action PointerGesture::Release(int id, float x, float y) {
  if (!down_ || id != id_) {
    return {};
  }
  const Action moved = Move(id, x, y);
  down_ = false;
  if (moved.kind != Action::Kind::None || spent_) {
    return moved;
  }
  const float wobble = kWobbleShare * static_cast<float>(cell_);
  if (std::max({left_, right_, up_, down_by_}) > wobble) {
    return {};
  }
  return {Action::Kind::Select, cell_x_, cell_y_, Direction::Up};
}

void PointerGesture::Cancel() { spent_ = true; }

}  // namespace talmeth
