#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

// Whether a lock has a way to its key of fewer shifts than one in hand, and
// the shortest if so: depth first to each depth in turn, from the least the
// lock can be from the key, a slice at a time. The hint's search keeps every
// lock it meets, and on some locks of 16 cells runs out of room before it
// can tell that its way is a shortest one; this one keeps only the locks of
// the way it is trying, a few hundred bytes, and spends time instead, about
// fifteen new locks a lock to the depth (bench/hint_bench.cpp).
class DeepeningSearch {
 public:
  DeepeningSearch(const LockPuzzle& lock, const LockPuzzle& key, int shorter_than);

  // Goes on for about a slice of `states` states of the hint's search;
  // answers whether it is done.
  bool Think(int states);
  bool done() const { return done_; }
  // Once done: the shortest way, where one is shorter than asked.
  const std::optional<LockPuzzle::Trail>& way() const { return way_; }
  // Once done: it ran out of time before it could tell.
  bool gave_up() const { return gave_up_; }

 private:
  // The locks one shift from a lock on the way being tried, and the next of
  // them to try.
  struct Branch {
    std::vector<search::Byte> states;
    std::vector<LockPuzzle::Step> steps;
    std::size_t next = 0;
  };

  void Begin();
  void Grow(const std::vector<search::Byte>& state);
  // Whether a lock may lie on a way within the depth, `depth` shifts in.
  bool Within(const search::Byte* state, int depth);
  bool OnTheWay(const search::Byte* state) const;

  stuck::GlyphNumbers numbers_;
  stuck::Target target_;
  std::size_t length_;
  std::vector<search::Byte> start_;
  std::vector<search::Byte> key_;
  int shorter_than_;
  int depth_ = 0;
  std::vector<Branch> branches_;
  std::vector<int> surplus_;
  std::optional<LockPuzzle::Trail> way_;
  long long tried_ = 0;
  bool gave_up_ = false;
  bool done_ = false;
};

}  // namespace talmeth
