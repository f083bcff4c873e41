#include "game/model/known_way.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace talmeth {

std::string GridKey(const LockPuzzle& lock) { return LockPuzzle(lock.grid()).ToString(); }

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
  // meeting: the steps between lead round in a circle. The last meetings are
  // found first, by grid, so that a long way costs no more than its length.
  std::unordered_map<std::string, std::size_t> last_meeting;
  for (std::size_t at = 0; at < locks.size(); ++at) {
    last_meeting[GridKey(locks[at])] = at;
  }
  LockPuzzle::Trail way;
  for (std::size_t at = 0; at + 1 < locks.size();) {
    const std::size_t last = last_meeting[GridKey(locks[at])];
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
