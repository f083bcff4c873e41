#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "game/model/clearing_way.h"
#include "game/model/deepening_search.h"
#include "game/model/hint_search.h"
#include "game/model/lock_puzzle.h"

namespace talmeth {

// The states the search for a small gate's shortest way may hold: enough to
// prove it from 87 in a hundred start locks of the 4x4 gate and from every
// smaller one, within the room the whole game may take (8 MiB over SDL's
// own, bench/run_benchmarks.sh); the others are shortened as large ones.
constexpr int kShortestWayBudget = 40000;
// The states of each search that shortens a large gate's way, from one lock
// on it (bench/hint_bench.cpp).
constexpr int kShortenBudget = 20000;

// Makes the way a gate's lock was grown by shorter, a slice at a time, while
// the player looks at the gate. That way undoes every shuffle of the growth,
// most of which no opening needs. On a small lock one search from the start
// finds a shortest way, mostly. On a large one a way is first looked for
// afresh, clearing a line at a time (game/model/clearing_way.h), and taken
// in place of the grown one where it is shorter. Then, on a large lock or a
// small one whose search ran out of budget, a search from each lock on the
// way in turn looks for a shorter way to any lock further along it, or to
// the key, and what it finds replaces that stretch: from every lock of a
// grown way, and from the small locks alone of a way found afresh, which
// has little left to gain where its locks are large (bench/hint_bench.cpp).
// Last, on a small lock, a search that needs no room tells whether any way
// is shorter still, and finds the shortest if so.
class ShortWay {
 public:
  // `way` must lead from start to key (a checked way).
  ShortWay(const LockPuzzle& start, const LockPuzzle& key, const LockPuzzle::Trail& way);
  ~ShortWay();
  ShortWay(ShortWay&&) noexcept;
  ShortWay& operator=(ShortWay&&) noexcept;

  // Goes on for about `states` states of search; answers whether the way is
  // as short as it will get.
  bool Think(int states);
  bool done() const { return done_; }
  // Always a way from start to key, shorter as the work goes on.
  const LockPuzzle::Trail& way() const { return way_; }
  // Once done: no way from the start is shorter.
  bool proven() const { return proven_; }

  // The way made as short as it gets, at once.
  static LockPuzzle::Trail Shortened(const LockPuzzle& start, const LockPuzzle& key,
                                     const LockPuzzle::Trail& way);

 private:
  void StartSearch();
  void SkipLargeOrigins();
  void Take(const HintSearch& search);
  // Answers whether the slice is spent.
  bool Clear(int& states);
  void Prove(int states);

  LockPuzzle start_;
  LockPuzzle key_;
  LockPuzzle::Trail way_;
  std::vector<LockPuzzle> locks_;
  // The search from the start for a shortest way is running: the first, on
  // a small lock.
  bool exact_;
  std::optional<ClearingWay> clearing_;
  std::size_t origin_ = 0;
  // The way is one found afresh, not the grown one.
  bool cleared_ = false;
  std::unique_ptr<HintSearch> search_;
  // On a small lock whose way the first search could not prove shortest.
  std::unique_ptr<DeepeningSearch> proof_;
  bool done_ = false;
  bool proven_ = false;
};

}  // namespace talmeth
