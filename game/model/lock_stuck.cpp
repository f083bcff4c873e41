/*
 * Decides whether a lock can still be turned into a key, with cheap tests first and a bounded
 * search last. FindStuck returns at the first step that settles the question, and the basis it
 * reports tells which kind of step that was.
 */
#include "game/model/lock_stuck.h"

#include <vector>

#include "game/model/hint_search.h"
#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

namespace {

using Basis = StuckFinding::Basis;
using search::kMaxSearchedCells;
using stuck::Board;
using stuck::GlyphNumbers;
using stuck::Target;
using stuck::Verdict;

}  // namespace

StuckFinding FindStuck(const LockPuzzle& lock, const LockPuzzle& key, const int search_budget) {
  if (lock.SameGrid(key)) {
    return {false, Basis::Rules, 0};
  }
  const GlyphNumbers numbers(lock);
  // A glyph the lock has none of never appears.
  if (!numbers.Hold(key)) {
    return {true, Basis::Rules, 0};
  }
  const Target target = stuck::MakeTarget(numbers, key);
  const Board start = numbers.Number(lock);
  std::vector<int> surplus;
  const Verdict verdict = stuck::Judge(start.View(), target, stuck::AtRest(start.View()), surplus);
  if (verdict != Verdict::Unknown) {
    return {verdict == Verdict::Stuck, Basis::Rules, 0};
  }
  // Without a search the question stays open, and open is reported as not stuck.
  if (search_budget <= 0 || start.View().Area() > kMaxSearchedCells) {
    return {false, Basis::Budget, 0};
  }
  // The hint's search, smallest first: every way to a smaller key goes
  // through clearing.
  HintSearch search(lock, key, {}, search_budget, {}, 0, HintSearch::Order::Smallest);
  while (search.Think(search_budget) == HintSearch::Status::Searching) {
  }
  // Giving up proves nothing by itself; only a search that has also exhausted its states shows
  // that the key is out of reach.
  const bool stuck = search.status() == HintSearch::Status::GaveUp && search.exhausted();
  const bool decided = search.status() == HintSearch::Status::Found || stuck;
  return {stuck, decided ? Basis::Search : Basis::Budget, search.states()};
}

// Drops the basis, so false can also mean undecided.
bool LockPuzzle::Stuck(const LockPuzzle& key) const {
  return FindStuck(*this, key, kStuckSearchBudget).stuck;
}

}  // namespace talmeth
