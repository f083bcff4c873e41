#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

// The states the hint's search may find before it gives up. A detour of a
// few shifts from a known lock is found within some hundreds; the budget is
// what the memory of the whole game allows (bench/hint_bench.cpp).
constexpr int kHintSearchBudget = 12000;
// The states one slice of the search may find: about 2 ms on the largest
// locks, so that a frame of 16.7 ms keeps its pace (bench/hint_bench.cpp).
constexpr int kHintStatesPerSlice = 2000;

// A search from one lock toward any of a set of goals (the key, and every
// lock from which a way to it is known), made a slice at a time so that no
// frame waits for it. Best first: shifts that bring the lock nearer a goal of
// its own size, cell by cell, or that clear lines toward the sizes of the
// goals, are followed before the others, as a player undoing a detour would.
class HintSearch {
 public:
  enum class Status { Searching, Found, GaveUp };

  // A search from `lock` toward `goals`, `key` among them, of at most
  // `budget` states. Goals that the lock can never become (larger ones, or
  // with glyphs it has none of) are passed over.
  HintSearch(const LockPuzzle& lock, const LockPuzzle& key, const std::vector<LockPuzzle>& goals,
             int budget = kHintSearchBudget);
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Goes on until about `states` more states have been found, or the search
  // ends; answers where it stands.
  Status Think(int states);
  Status status() const { return status_; }
  // The states found so far.
  int states() const;
  // Once Found: the shifts from the lock to the goal, and the goal's place in
  // the list it was given.
  const LockPuzzle::Trail& way() const { return way_; }
  int goal() const { return goal_; }

 private:
  class Tables;

  void Finish(int parent, const LockPuzzle::Step& last, int goal);

  Status status_ = Status::Searching;
  std::unique_ptr<Tables> tables_;
  LockPuzzle::Trail way_;
  int goal_ = -1;
  // The states found when the search ended.
  int states_ = 0;
};

}  // namespace talmeth
