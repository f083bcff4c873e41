#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/model/hint_search.h"
#include "game/model/lock_puzzle.h"

namespace talmeth {

// A way to the key found afresh, as a player clears a large lock: a line at
// a time, the one fewest shifts from matching first, and only of a glyph
// whose taking still lets every glyph beyond the key leave in whole lines
// (stuck::GlyphsThatMayLeave); once the lock is small, the shortest way on
// that a search finds. A few of the best locks of each size are carried on,
// ranked by the shifts so far, the lines still to clear and how near the
// next one is to matching; where all of them come to nothing, the search
// goes back to the best of the rest of the latest size that has any. Its
// ways are several times shorter than those the locks were grown by.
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
  // A lock waiting to be carried on, as little as brings it back: its way
  // from the start in a byte a shift, its rank, and its grid's hash. Some
  // thousands wait on the largest locks.
  struct Waiting {
    std::vector<std::uint8_t> path;
    int rank;
    std::uint64_t grid;
  };

  Node Resumed(const Waiting& waiting) const;
  void Offer(const Node& node);
  void NextLevel();
  void Clear(const Node& node);
  // Answers whether the slice is spent.
  bool EndGame(const Node& node, int& states);

  LockPuzzle start_;
  LockPuzzle key_;
  std::vector<Node> level_;
  std::vector<Waiting> next_;
  // The locks of each size not yet carried on, the latest size last.
  std::vector<std::vector<Waiting>> spares_;
  std::set<std::uint64_t> seen_;
  int backtracks_ = 0;
  int slices_ = 0;
  std::size_t at_ = 0;
  std::unique_ptr<HintSearch> end_game_;
  std::optional<LockPuzzle::Trail> way_;
  bool done_ = false;
};

}  // namespace talmeth
