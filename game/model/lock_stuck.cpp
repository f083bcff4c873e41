#include "game/model/lock_stuck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

namespace {

using Basis = StuckFinding::Basis;
using Direction = LockPuzzle::Direction;
using search::Byte;
using search::kMaxSearchedCells;
using search::Settle;
using search::ShiftMayClear;
using search::ShiftState;
using search::StateOf;
using search::StateTable;
using search::ViewOf;
using search::WorthShifting;
using stuck::Board;
using stuck::GlyphNumbers;
using stuck::GridView;
using stuck::Target;
using stuck::Verdict;

// A lock up to this size has a few thousand states at most (three by three
// with four glyphs some 7000 of its own size), so its search starts with room
// for this many and makes more as it needs; a larger one has far more than
// the budget allows, so its search takes room for the whole budget at once.
constexpr int kSmallSearchCells = 9;
constexpr int kSmallSearchStates = 2048;

// Every state reachable from a lock, the smallest first, until the key shows,
// none is left or the budget is spent. The smallest first, because every way
// to a smaller key goes through clearing, and so that a lock that can still
// open usually finds out long before the budget is spent.
class Search {
 public:
  Search(const Board& start, const Target& target, const int budget)
      : target_(target),
        budget_(budget),
        length_(search::StateLength(start.View().Area())),
        key_(StateOf(target.key, length_)),
        next_(StateOf(start, length_)),
        parent_(next_),
        found_(length_, static_cast<int>(target.needed.size()),
               start.View().Area() <= kSmallSearchCells ? std::min(budget, kSmallSearchStates)
                                                        : budget),
        waiting_(static_cast<std::size_t>(start.View().Area()) + 1),
        lowest_(static_cast<int>(waiting_.size())) {}

  Verdict Run() {
    found_.Add(found_.Look(parent_.data()));
    // The lock itself need not be at rest (never in play). Its own cascade,
    // which a move of the cursor would set off, comes of shifting a matched
    // line along itself, so it is among its shifts' states.
    Step step = ExpandParent(false);
    while (step == Step::GoOn && lowest_ < static_cast<int>(waiting_.size())) {
      std::vector<int>& bucket = waiting_[static_cast<std::size_t>(lowest_)];
      found_.Get(bucket.back(), parent_.data());
      bucket.pop_back();
      RaiseLowest();
      step = ExpandParent(true);
    }
    switch (step) {
      case Step::Found:
        return Verdict::CanOpen;
      case Step::Spent:
        return Verdict::Unknown;
      case Step::GoOn:
        break;
    }
    return Verdict::Stuck;
  }

  int states() const { return found_.size(); }

 private:
  enum class Step { GoOn, Found, Spent };

  Step ExpandParent(const bool at_rest) {
    const int area = parent_[0] * parent_[1];
    Step step = Step::GoOn;
    search::ForEachShift(parent_, at_rest, next_, [&](const LockPuzzle::Step&) {
      step = Offer(area, at_rest);
      return step != Step::GoOn;
    });
    return step;
  }

  // A state that cleared nothing from a parent at rest has the parent's sizes
  // and glyphs and is at rest as well, so the rules say of it what they said
  // of the parent; any other state is judged.
  Step Offer(const int parent_area, const bool parent_at_rest) {
    if (next_ == key_) {
      return Step::Found;
    }
    const StateTable::Probe probe = found_.Look(next_.data());
    if (probe.held) {
      return Step::GoOn;
    }
    if (found_.size() == budget_) {
      return Step::Spent;
    }
    const int state = found_.Add(probe);
    const GridView<Byte> grid = ViewOf(next_.data());
    if (!parent_at_rest || grid.Area() < parent_area) {
      switch (stuck::Judge(grid, target_, true, surplus_)) {
        case Verdict::CanOpen:
          return Step::Found;
        case Verdict::Stuck:
          return Step::GoOn;
        case Verdict::Unknown:
          break;
      }
    }
    waiting_[static_cast<std::size_t>(grid.Area())].push_back(state);
    lowest_ = std::min(lowest_, grid.Area());
    return Step::GoOn;
  }

  void RaiseLowest() {
    while (lowest_ < static_cast<int>(waiting_.size()) &&
           waiting_[static_cast<std::size_t>(lowest_)].empty()) {
      ++lowest_;
    }
  }

  const Target& target_;
  const int budget_;
  const std::size_t length_;
  const std::vector<Byte> key_;
  std::vector<Byte> next_;
  std::vector<Byte> parent_;
  StateTable found_;
  // States yet to be expanded, by area.
  std::vector<std::vector<int>> waiting_;
  // The smallest area with a state waiting; past the end when none waits.
  int lowest_;
  std::vector<int> surplus_;
};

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
  if (search_budget <= 0 || start.View().Area() > kMaxSearchedCells) {
    return {false, Basis::Budget, 0};
  }
  Search search(start, target, search_budget);
  const Verdict searched = search.Run();
  return {searched == Verdict::Stuck, searched == Verdict::Unknown ? Basis::Budget : Basis::Search,
          search.states()};
}

bool LockPuzzle::Stuck(const LockPuzzle& key) const {
  return FindStuck(*this, key, kStuckSearchBudget).stuck;
}

}  // namespace talmeth
