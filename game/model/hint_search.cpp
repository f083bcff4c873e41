#include "game/model/hint_search.h"

#include <algorithm>
#include <array>
#include <limits>

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using search::Byte;
using search::StateTable;
using stuck::Verdict;

// The side of the largest lock, and one more for the sizes 0 to 8.
constexpr int kSides = 9;
// How much nearer a goal counts against a shift more on the way: above 1 the
// search runs ahead along what looks nearest rather than trying every short
// way first, which on the large locks it could never finish.
constexpr int kNearnessWeight = 3;
// Priorities beyond the last are taken together.
constexpr int kPriorities = 512;
// A shift's direction and line in one byte.
constexpr int kIndexBits = 4;
constexpr int kIndexMask = (1 << kIndexBits) - 1;

Byte PackStep(const LockPuzzle::Step& step) {
  return static_cast<Byte>((static_cast<int>(step.direction) << kIndexBits) | step.index);
}

LockPuzzle::Step UnpackStep(const Byte packed) {
  return {static_cast<Direction>(packed >> kIndexBits), packed & kIndexMask};
}

}  // namespace

class HintSearch::Tables {
 public:
  Tables(const LockPuzzle& lock, const LockPuzzle& key, const std::vector<LockPuzzle>& goals,
         const int budget)
      : numbers_(lock),
        length_(search::StateLength(lock.width() * lock.height())),
        budget_(budget),
        found_(length_, numbers_.Count(), budget),
        goals_(length_, numbers_.Count(), static_cast<int>(goals.size()) + 1),
        parent_(length_),
        next_(length_),
        buckets_(kPriorities) {
    target_ = stuck::MakeTarget(numbers_, numbers_.Hold(key) ? key : lock);
    for (int g = 0; g < static_cast<int>(goals.size()); ++g) {
      AddGoal(goals[static_cast<std::size_t>(g)], g, lock);
    }
    std::vector<Byte> start = search::StateOf(numbers_.Number(lock), length_);
    search::Settle(start.data(), length_);
    const StateTable::Probe goal = goals_.Look(start.data());
    if (goal.held) {
      finished_goal_ = goal_index_[static_cast<std::size_t>(goal.number)];
    }
    Add(start.data(), found_.Look(start.data()), -1, 0, 0);
  }

  // Expands states until `more` have been found; the goal reached, if any.
  std::optional<int> Expand(const int more, bool& gave_up, int& parent, LockPuzzle::Step& step) {
    if (finished_goal_) {
      parent = -1;
      return finished_goal_;
    }
    const int until = std::min(budget_, found_.size() + more);
    while (found_.size() < until) {
      const std::optional<int> state = Pop();
      if (!state) {
        gave_up = true;
        return std::nullopt;
      }
      found_.Get(*state, parent_.data());
      const std::optional<int> goal = ExpandParent(*state, parent, step);
      if (goal) {
        return goal;
      }
    }
    gave_up = found_.size() >= budget_;
    return std::nullopt;
  }

  int states() const { return found_.size(); }

  // The steps that led from the lock to a found state, the first first.
  LockPuzzle::Trail WayTo(int state) const {
    LockPuzzle::Trail way;
    for (; state > 0; state = parents_[static_cast<std::size_t>(state)]) {
      way.push_back(UnpackStep(steps_[static_cast<std::size_t>(state)]));
    }
    std::reverse(way.begin(), way.end());
    return way;
  }

 private:
  void AddGoal(const LockPuzzle& goal, const int index, const LockPuzzle& lock) {
    if (goal.width() > lock.width() || goal.height() > lock.height() || !numbers_.Hold(goal)) {
      return;
    }
    const std::vector<Byte> state = search::StateOf(numbers_.Number(goal), length_);
    const StateTable::Probe probe = goals_.Look(state.data());
    if (probe.held) {
      return;
    }
    goals_.Add(probe);
    goal_index_.push_back(index);
    const int width = state[0];
    const int height = state[1];
    same_size_[static_cast<std::size_t>(width * kSides + height)].push_back(state);
    // Every size that this goal fits in can reach it by clearing lines.
    for (int w = width; w < kSides; ++w) {
      for (int h = height; h < kSides; ++h) {
        int& fits = largest_fit_[static_cast<std::size_t>(w * kSides + h)];
        fits = std::max(fits, width + height);
      }
    }
  }

  std::optional<int> ExpandParent(const int state, int& parent, LockPuzzle::Step& found_step) {
    const int area = parent_[0] * parent_[1];
    const int depth = depths_[static_cast<std::size_t>(state)] + 1;
    std::optional<int> reached;
    search::ForEachShift(parent_, true, next_, [&](const LockPuzzle::Step& step) {
      const StateTable::Probe goal = goals_.Look(next_.data());
      if (goal.held) {
        parent = state;
        found_step = step;
        reached = goal_index_[static_cast<std::size_t>(goal.number)];
        return true;
      }
      const StateTable::Probe probe = found_.Look(next_.data());
      if (probe.held || found_.size() >= budget_) {
        return false;
      }
      const stuck::GridView<Byte> grid = search::ViewOf(next_.data());
      // A cascade may have left a lock that can never open: kept, so that
      // it is not met again, but never expanded.
      const bool hopeless =
          grid.Area() < area && stuck::Judge(grid, target_, true, surplus_) == Verdict::Stuck;
      Add(next_.data(), probe, state, PackStep(step), hopeless ? -1 : depth);
      return false;
    });
    return reached;
  }

  // A depth below 0 keeps the state without expanding it.
  void Add(const Byte* state, const StateTable::Probe& probe, const int parent, const Byte step,
           const int depth) {
    const int number = found_.Add(probe);
    parents_.push_back(parent);
    steps_.push_back(step);
    depths_.push_back(static_cast<std::uint16_t>(std::max(depth, 0)));
    if (depth < 0) {
      return;
    }
    const int priority = std::min(kPriorities - 1, depth + kNearnessWeight * Distance(state));
    buckets_[static_cast<std::size_t>(priority)].push_back(number);
    lowest_ = std::min(lowest_, priority);
  }

  std::optional<int> Pop() {
    while (lowest_ < kPriorities && buckets_[static_cast<std::size_t>(lowest_)].empty()) {
      ++lowest_;
    }
    if (lowest_ == kPriorities) {
      return std::nullopt;
    }
    std::vector<int>& bucket = buckets_[static_cast<std::size_t>(lowest_)];
    const int state = bucket.back();
    bucket.pop_back();
    return state;
  }

  // A guess at how many shifts the state is from a goal: beside a goal of its
  // own size, the cells that differ, a shift setting at most a line's worth
  // right; otherwise the lines that must clear to reach a goal's size.
  int Distance(const Byte* state) const {
    const int width = state[0];
    const int height = state[1];
    const std::size_t size = static_cast<std::size_t>(width * kSides + height);
    const std::vector<std::vector<Byte>>& same = same_size_[size];
    if (same.empty()) {
      return width + height - largest_fit_[size];
    }
    const int area = width * height;
    int fewest = std::numeric_limits<int>::max();
    for (const std::vector<Byte>& goal : same) {
      int differ = 0;
      for (int cell = 0; cell < area; ++cell) {
        differ += goal[search::kSizeBytes + static_cast<std::size_t>(cell)] !=
                  state[search::kSizeBytes + static_cast<std::size_t>(cell)];
      }
      fewest = std::min(fewest, differ);
    }
    const int line = std::max(width, height);
    return (fewest + line - 1) / line;
  }

  const stuck::GlyphNumbers numbers_;
  const std::size_t length_;
  const int budget_;
  stuck::Target target_;
  StateTable found_;
  StateTable goals_;
  std::vector<int> goal_index_;
  std::array<std::vector<std::vector<Byte>>, kSides * kSides> same_size_;
  std::array<int, kSides * kSides> largest_fit_{};
  std::vector<int> parents_;
  std::vector<Byte> steps_;
  std::vector<std::uint16_t> depths_;
  std::vector<Byte> parent_;
  std::vector<Byte> next_;
  std::vector<std::vector<int>> buckets_;
  int lowest_ = kPriorities;
  std::vector<int> surplus_;
  std::optional<int> finished_goal_;
};

HintSearch::HintSearch(const LockPuzzle& lock, const LockPuzzle& key,
                       const std::vector<LockPuzzle>& goals, const int budget) {
  // Its tables are made for the game's locks, at most eight a side.
  if (lock.width() >= kSides || lock.height() >= kSides) {
    status_ = Status::GaveUp;
    return;
  }
  tables_ = std::make_unique<Tables>(lock, key, goals, std::max(budget, 1));
}

HintSearch::~HintSearch() = default;

HintSearch::Status HintSearch::Think(const int states) {
  if (status_ != Status::Searching) {
    return status_;
  }
  bool gave_up = false;
  int parent = -1;
  LockPuzzle::Step step{Direction::Up, 0};
  const std::optional<int> goal = tables_->Expand(std::max(states, 1), gave_up, parent, step);
  if (goal) {
    Finish(parent, step, *goal);
  } else if (gave_up) {
    status_ = Status::GaveUp;
  }
  if (status_ != Status::Searching) {
    states_ = tables_->states();
    tables_.reset();
  }
  return status_;
}

int HintSearch::states() const { return tables_ ? tables_->states() : states_; }

void HintSearch::Finish(const int parent, const LockPuzzle::Step& last, const int goal) {
  if (parent >= 0) {
    way_ = tables_->WayTo(parent);
    way_.push_back(last);
  }
  goal_ = goal;
  status_ = Status::Found;
}

}  // namespace talmeth
