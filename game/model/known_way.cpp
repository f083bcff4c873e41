#include "game/model/known_way.h"

#include <algorithm>

namespace talmeth {

LockPuzzle::Direction Opposite(const LockPuzzle::Direction d) {
  using Direction = LockPuzzle::Direction;
  switch (d) {
    case Direction::Up:
      return Direction::Down;
    case Direction::Down:
      return Direction::Up;
    case Direction::Left:
      return Direction::Right;
    case Direction::Right:
      break;
  }
  return Direction::Left;
}

std::vector<LockPuzzle> LocksOnWay(const LockPuzzle& start, const LockPuzzle::Trail& way) {
  std::vector<LockPuzzle> locks = {start};
  LockPuzzle lock = start;
  for (const LockPuzzle::Step& step : way) {
    lock.ShiftLine(step.direction, step.index);
    lock.ClearAll();
    locks.push_back(lock);
  }
  return locks;
}

std::optional<LockPuzzle::Trail> CheckedWay(const LockPuzzle& start, const LockPuzzle& key,
                                            const LockPuzzle::Trail& steps) {
  const std::vector<LockPuzzle> locks = LocksOnWay(start, steps);
  if (!locks.back().SameGrid(key)) {
    return std::nullopt;
  }
  // Walks the locks and, wherever one is met again later, jumps to its last
  // meeting: the steps between lead round in a circle.
  LockPuzzle::Trail way;
  for (std::size_t at = 0; at + 1 < locks.size();) {
    std::size_t last = at;
    for (std::size_t later = at + 1; later < locks.size(); ++later) {
      if (locks[later].SameGrid(locks[at])) {
        last = later;
      }
    }
    if (last + 1 >= locks.size()) {
      break;
    }
    way.push_back(steps[last]);
    at = last + 1;
  }
  return way;
}

std::optional<LockPuzzle::Trail> OpeningWay(const LockPuzzle& start, const LockPuzzle& key,
                                            const LockPuzzle::Trail& built) {
  LockPuzzle::Trail back;
  for (auto step = built.rbegin(); step != built.rend(); ++step) {
    back.push_back({Opposite(step->direction), step->index});
  }
  return CheckedWay(start, key, back);
}

}  // namespace talmeth
