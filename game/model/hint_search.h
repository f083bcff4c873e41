#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

// The states the hint's search may find before it settles for the best way
// it has, or gives up. A detour of a few shifts from a known lock is found
// within some hundreds; the budget is what the memory of the whole game
// allows (bench/hint_bench.cpp).
constexpr int kHintSearchBudget = 12000;
// The states one slice of the search may find: about 2 ms on the largest
// locks, so that a frame of 16.7 ms keeps its pace (bench/hint_bench.cpp).
constexpr int kHintStatesPerSlice = 2000;
// Locks of up to this many cells are searched for a shortest way: their
// states are few enough that the search can prove it.
constexpr int kShortestSearchCells = 16;

// A search from one lock toward the key and a set of goals (locks from which
// a way of a known length to the key is known), made a slice at a time so
// that no frame waits for it. It looks for the way that is shortest in all,
// to the goal and on from there, and goes on after the first it finds until
// nothing it has left could do better.
//
// On small locks it is exact: a state is ranked by its shifts so far and a
// bound that never overestimates the shifts to go, so the first way that no
// waiting state can beat is a shortest one. On large locks that would never
// end; there it runs ahead toward what looks nearest, a state ranked by its
// shifts and a guess at the shifts to go (twice it on the largest locks):
// the lines still to clear, and how far the line nearest to matching is
// from it.
class HintSearch {
 public:
  enum class Status { Searching, Found, GaveUp };

  // A search from `lock` toward `key` and `goals`, of at most `budget`
  // states; `costs`, beside the goals, are the shifts from each goal to the
  // key (none: 0 each), and a negative cost leaves its goal out. Goals that the lock can never
  // become (larger ones, or with glyphs it has none of) are passed over. The order in which states
  // are expanded: toward the shortest way (exact on small locks), toward what the guess holds
  // nearest on any lock, or the smallest states first, as the stuck test searches. Smallest first,
  // the search ends with the first way it finds, or where the quick rules
  // of the stuck test tell that a state opens (then with no way).
  enum class Order { Shortest, Nearest, Smallest };

  // `weight`, how much the guess counts on a large lock, 0 for what suits the
  // lock's own size.
  HintSearch(const LockPuzzle& lock, const LockPuzzle& key, const std::vector<LockPuzzle>& goals,
             int budget = kHintSearchBudget, const std::vector<int>& costs = {}, int weight = 0,
             Order order = Order::Shortest);
  // What suits a search from a lock of this many cells, and from the locks
  // of a way from one.
  static int GuessWeight(int cells);
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Goes on until about `states` more states have been found, or the search
  // ends; answers where it stands.
  Status Think(int states);
  Status status() const { return status_; }
  // The states found so far.
  int states() const;
  // Once Found: the shifts from the lock to the goal, the goal's place in
  // the list it was given (-1 for the key itself), and the shifts in all.
  const LockPuzzle::Trail& way() const { return way_; }
  int goal() const { return goal_; }
  int total() const { return total_; }
  // Once Found: no way from the lock is shorter than this one.
  bool proven() const { return proven_; }
  // Once GaveUp: every state the lock can become was found, none of them the
  // key or a goal, rather than the budget running out.
  bool exhausted() const { return exhausted_; }

 private:
  class Tables;

  Status status_ = Status::Searching;
  std::unique_ptr<Tables> tables_;
  LockPuzzle::Trail way_;
  int goal_ = -1;
  int total_ = 0;
  bool proven_ = false;
  bool exhausted_ = false;
  // The states found when the search ended.
  int states_ = 0;
};

}  // namespace talmeth
