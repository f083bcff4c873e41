#include "game/model/deepening_search.h"

#include <algorithm>

namespace talmeth {

using search::Byte;

// A lock tried here costs a shift and a comparison or two, several times
// less than one the hint's search finds and keeps: a slice of as many
// states tries this many locks for each.
constexpr int kLocksPerState = 8;
// Each depth tries some fifteen times as many locks as the one before: a
// way in hand much longer than the shortest would keep it busy for long. It
// gives up after some seconds' worth, some hundred frames' slices.
constexpr long long kMostLocks = 16'000'000;

DeepeningSearch::DeepeningSearch(const LockPuzzle& lock, const LockPuzzle& key,
                                 const int shorter_than)
    : numbers_(lock),
      length_(search::StateLength(lock.width() * lock.height())),
      start_(search::StateOf(numbers_.Number(lock), length_)),
      shorter_than_(shorter_than) {
  // A key with a glyph the lock has none of is never reached, nor numbered.
  if (!numbers_.Hold(key) || lock.width() * lock.height() > search::kMaxSearchedCells) {
    done_ = true;
    return;
  }
  target_ = stuck::MakeTarget(numbers_, key);
  key_ = search::StateOf(target_.key, length_);
  search::Settle(start_.data(), length_);
  if (start_ == key_) {
    done_ = true;
    if (shorter_than_ > 0) {
      way_.emplace();
    }
    return;
  }
  depth_ = search::FewestShiftsLeft(start_.data(), key_.data());
  Begin();
}

// Each depth is tried from the start afresh: what the last one found is
// left behind with its locks.
void DeepeningSearch::Begin() {
  branches_.clear();
  if (depth_ >= shorter_than_) {
    done_ = true;
    return;
  }
  Grow(start_);
}

void DeepeningSearch::Grow(const std::vector<Byte>& state) {
  Branch branch;
  std::vector<Byte> next(length_);
  search::ForEachShift(state, true, next, [&](const LockPuzzle::Step& step) {
    branch.states.insert(branch.states.end(), next.begin(), next.end());
    branch.steps.push_back(step);
    return false;
  });
  branches_.push_back(std::move(branch));
}

bool DeepeningSearch::OnTheWay(const Byte* state) const {
  if (std::equal(start_.begin(), start_.end(), state)) {
    return true;
  }
  return std::any_of(branches_.begin(), branches_.end() - 1, [&](const auto& branch) {
    const auto tried =
        branch.states.begin() + static_cast<std::ptrdiff_t>((branch.next - 1) * length_);
    return std::equal(tried, tried + static_cast<std::ptrdiff_t>(length_), state);
  });
}

bool DeepeningSearch::Within(const Byte* state, const int depth) {
  const stuck::GridView<Byte> grid = search::ViewOf(state);
  if (grid.width < target_.key.width || grid.height < target_.key.height) {
    return false;
  }
  if (depth + search::FewestShiftsLeft(state, key_.data()) > depth_) {
    return false;
  }
  // A way that comes back to a lock is never a shortest one.
  return !OnTheWay(state) && stuck::Judge(grid, target_, true, surplus_) != stuck::Verdict::Stuck;
}

bool DeepeningSearch::Think(const int states) {
  for (long long locks = static_cast<long long>(states) * kLocksPerState; !done_ && locks > 0;) {
    if (branches_.empty()) {
      ++depth_;
      Begin();
      continue;
    }
    Branch& branch = branches_.back();
    if (branch.next == branch.steps.size()) {
      branches_.pop_back();
      continue;
    }
    --locks;
    if (++tried_ > kMostLocks) {
      gave_up_ = true;
      done_ = true;
      break;
    }
    const std::size_t at = branch.next++;
    const std::vector<Byte> state(
        branch.states.begin() + static_cast<std::ptrdiff_t>(at * length_),
        branch.states.begin() + static_cast<std::ptrdiff_t>((at + 1) * length_));
    const int depth = static_cast<int>(branches_.size());
    if (state == key_) {
      // Every shallower depth was tried in full: this way is a shortest.
      way_.emplace();
      for (const auto& taken : branches_) {
        way_->push_back(taken.steps[taken.next - 1]);
      }
      done_ = true;
    } else if (depth < depth_ && Within(state.data(), depth)) {
      Grow(state);
    }
  }
  return done_;
}

}  // namespace talmeth
