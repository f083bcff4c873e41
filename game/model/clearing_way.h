#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/model/hint_search.h"
#include "game/model/lock_puzzle.h"

namespace talmeth {

// A way to the key found afresh, as a player clears a large lock: a line at
// a time, the one fewest shifts from matching first, and once the lock is
// small, any way on that a search finds. A few of the best locks of each
// size are carried on, ranked by the shifts so far and the lines still to
// clear. The way it finds has a short beginning and a long end; made short
// as a gate's way is (game/model/short_way.h), it is often much shorter
// than the way the lock was grown by.
class ClearingWay {
 public:
  ClearingWay(const LockPuzzle& start, const LockPuzzle& key);
  ~ClearingWay();
  ClearingWay(ClearingWay&&) noexcept;
  ClearingWay& operator=(ClearingWay&&) noexcept;

  // Goes on for about `states` states of search; answers whether it is done.
  bool Think(int states);
  bool done() const { return done_; }
  // Once done: the way found, if any.
  const std::optional<LockPuzzle::Trail>& way() const { return way_; }

 private:
  struct Node {
    LockPuzzle lock;
    LockPuzzle::Trail path;
  };

  void Offer(const Node& node);
  void NextLevel();
  void Clear(const Node& node);
  // Answers whether the slice is spent.
  bool EndGame(const Node& node, int& states);

  LockPuzzle key_;
  std::vector<Node> level_;
  std::vector<Node> next_;
  std::size_t at_ = 0;
  std::unique_ptr<HintSearch> end_game_;
  std::optional<LockPuzzle::Trail> way_;
  bool done_ = false;
};

}  // namespace talmeth
