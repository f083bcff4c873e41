#include "game/model/short_way.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/model/known_way.h"

namespace talmeth {

ShortWay::ShortWay(const LockPuzzle& start, const LockPuzzle& key, const LockPuzzle::Trail& way)
    : start_(start),
      key_(key),
      way_(way),
      locks_(LocksOnWay(start, way)),
      exact_(start.width() * start.height() <= kShortestSearchCells) {
  // No way to shorten: a gate open from the start, or one whose way is
  // short already.
  done_ = way_.empty();
  proven_ = start.SameGrid(key);
  if (!done_ && !exact_) {
    clearing_.emplace(start, key);
  }
}

bool ShortWay::Clear(int& states) {
  // The search does a slice's work before it stops, or ends.
  if (!clearing_->Think(states)) {
    return true;
  }
  if (clearing_->way()) {
    const std::optional<LockPuzzle::Trail> checked = CheckedWay(start_, key_, *clearing_->way());
    if (checked && checked->size() < way_.size()) {
      way_ = *checked;
      locks_ = LocksOnWay(start_, way_);
      cleared_ = true;
      SkipLargeOrigins();
      done_ = origin_ >= way_.size();
    }
  }
  clearing_.reset();
  states = 0;
  return true;
}

// A way found afresh is short from its large locks already: only from its
// small ones, where the search is exact, is it worth searching again.
void ShortWay::SkipLargeOrigins() {
  while (cleared_ && origin_ < way_.size() &&
         locks_[origin_].width() * locks_[origin_].height() > kShortestSearchCells) {
    ++origin_;
  }
}

ShortWay::~ShortWay() = default;
ShortWay::ShortWay(ShortWay&&) noexcept = default;
ShortWay& ShortWay::operator=(ShortWay&&) noexcept = default;

// The goals are the locks further along the way, each with the shifts it
// has left; those before the origin are left out.
void ShortWay::StartSearch() {
  std::vector<int> costs(locks_.size(), -1);
  for (std::size_t j = origin_ + 1; j < locks_.size(); ++j) {
    costs[j] = static_cast<int>(way_.size() - j);
  }
  search_ = std::make_unique<HintSearch>(
      locks_[origin_], key_, locks_, exact_ ? kShortestWayBudget : kShortenBudget, costs,
      HintSearch::GuessWeight(start_.width() * start_.height()),
      exact_ || locks_[origin_].width() * locks_[origin_].height() <= kShortestSearchCells
          ? HintSearch::Order::Shortest
          : HintSearch::Order::Nearest);
}

// A shorter stretch from the origin replaces the way from there to its goal,
// and only once the whole new way is checked to open the lock.
void ShortWay::Take(const HintSearch& search) {
  const int left = static_cast<int>(way_.size() - origin_);
  if (search.status() != HintSearch::Status::Found || search.total() >= left) {
    return;
  }
  LockPuzzle::Trail shorter(way_.begin(), way_.begin() + static_cast<std::ptrdiff_t>(origin_));
  shorter.insert(shorter.end(), search.way().begin(), search.way().end());
  if (search.goal() >= 0) {
    const auto goal = static_cast<std::size_t>(search.goal());
    shorter.insert(shorter.end(), way_.begin() + static_cast<std::ptrdiff_t>(goal), way_.end());
  }
  const std::optional<LockPuzzle::Trail> checked = CheckedWay(start_, key_, shorter);
  if (checked && checked->size() < way_.size()) {
    way_ = *checked;
    locks_ = LocksOnWay(start_, way_);
  }
}

bool ShortWay::Think(int states) {
  while (!done_ && states > 0) {
    if (clearing_ && Clear(states)) {
      break;
    }
    if (proof_) {
      Prove(states);
      break;
    }
    if (!search_) {
      StartSearch();
    }
    const int before = search_->states();
    const HintSearch::Status status = search_->Think(states);
    if (status == HintSearch::Status::Searching) {
      // The search stops only once it has done a slice's work.
      break;
    }
    // Making a search's room costs about as much as finding some hundreds
    // of states, and most searches from late on the way end soon.
    constexpr int kStartCost = 500;
    states -= std::max(search_->states() - before, before == 0 ? kStartCost : 1);
    Take(*search_);
    if (exact_) {
      // Without the proof, the way is shortened as a large one's is.
      proven_ = search_->status() == HintSearch::Status::Found && search_->proven();
      exact_ = false;
      done_ = proven_;
    } else {
      ++origin_;
      SkipLargeOrigins();
      done_ = origin_ >= way_.size();
    }
    search_.reset();
    if (done_ && !proven_ && start_.width() * start_.height() <= kShortestSearchCells) {
      // The way is as short as shortening makes it: whether any is shorter
      // is told by a search that needs no room, only time.
      done_ = false;
      proof_ = std::make_unique<DeepeningSearch>(start_, key_, static_cast<int>(way_.size()));
    }
  }
  return done_;
}

void ShortWay::Prove(const int states) {
  if (!proof_->Think(states)) {
    return;
  }
  if (proof_->gave_up()) {
    done_ = true;
    proof_.reset();
    return;
  }
  if (proof_->way()) {
    const std::optional<LockPuzzle::Trail> checked = CheckedWay(start_, key_, *proof_->way());
    if (!checked) {
      // A way that does not open the lock proves nothing: the one in hand
      // stays, not known to be shortest.
      done_ = true;
      proof_.reset();
      return;
    }
    way_ = *checked;
    locks_ = LocksOnWay(start_, way_);
  }
  proven_ = true;
  done_ = true;
  proof_.reset();
}

LockPuzzle::Trail ShortWay::Shortened(const LockPuzzle& start, const LockPuzzle& key,
                                      const LockPuzzle::Trail& way) {
  ShortWay shortening(start, key, way);
  while (!shortening.Think(kHintStatesPerSlice)) {
  }
  return shortening.way();
}

}  // namespace talmeth
