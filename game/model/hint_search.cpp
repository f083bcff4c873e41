#include "game/model/hint_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using search::Byte;
using search::PackStep;
using search::StateTable;
using search::UnpackStep;
using stuck::Verdict;

// Priorities beyond the last are taken together.
constexpr int kPriorities = 1024;
// On large locks: what a line still to clear is guessed to cost, and how
// much the guess counts against a shift more on the way. On the largest,
// where a search from a lock sees only a few shifts around it, the guess
// counts double, so that the search runs ahead along what looks nearest
// rather than trying every short way first (bench/hint_bench.cpp).
constexpr int kLineGuess = 2;
constexpr int kGuessWeight = 1;
constexpr int kLargestGuessWeight = 2;
constexpr int kLargestCells = 64;

// The bits of a waiting state's depth kept beside its number.
constexpr int kDepthBits = 8;
constexpr std::uint32_t kDepthMask = (1u << kDepthBits) - 1;
// The shifts tried in a slice for each state it may find.
constexpr long long kTriesPerState = 3;
// More glyphs than any lock can number.
constexpr int kMostGlyphs = 32;
constexpr int kNone = std::numeric_limits<int>::max();

// How many cells of the line stand in the way of its matching: those that
// are not its commonest glyph.
int LineDeficit(const Byte* first, const int length, const int stride) {
  std::array<Byte, kMostGlyphs> count;
  for (int i = 0; i < length; ++i) {
    count[first[i * stride] % kMostGlyphs] = 0;
  }
  int most = 0;
  for (int i = 0; i < length; ++i) {
    most = std::max(most, static_cast<int>(++count[first[i * stride] % kMostGlyphs]));
  }
  return length - most;
}

}  // namespace

class HintSearch::Tables {
 public:
  struct Best {
    int total = kNone;
    int parent = -1;
    LockPuzzle::Step step{Direction::Up, 0};
    int goal = -1;
  };

  Tables(const LockPuzzle& lock, const LockPuzzle& key, const std::vector<LockPuzzle>& goals,
         const int budget, const std::vector<int>& costs, const int weight, const Order order)
      : numbers_(lock),
        length_(search::StateLength(lock.width() * lock.height())),
        budget_(budget),
        smallest_(order == Order::Smallest),
        exact_(order == Order::Shortest && lock.width() * lock.height() <= kShortestSearchCells),
        weight_(weight),
        target_(stuck::MakeTarget(numbers_, key)),
        key_(search::StateOf(target_.key, length_)),
        found_(length_, numbers_.Count(), Room(lock, budget)),
        goals_(length_, numbers_.Count(), static_cast<int>(goals.size()) + 1),
        parent_(length_),
        next_(length_),
        buckets_(kPriorities) {
    for (std::size_t g = 0; g < goals.size(); ++g) {
      AddGoal(goals[g], static_cast<int>(g), g < costs.size() ? costs[g] : 0, lock);
    }
    std::vector<Byte> start = search::StateOf(numbers_.Number(lock), length_);
    // The lock itself need not be at rest (never in play). Its own cascade,
    // which a move of the cursor would set off, comes of shifting a matched
    // line along itself, so it is among its shifts' states; the hint, asked
    // of the lock in play, may take it settled.
    if (!smallest_) {
      search::Settle(start.data(), length_);
    }
    Offer(start.data(), -1, {Direction::Up, 0}, 0);
    if (best_.total != kNone) {
      // The lock is a goal itself: nothing shorter than staying.
      done_ = true;
      return;
    }
    const StateTable::Probe probe = found_.Look(start.data());
    Add(start.data(), probe, -1, 0, 0);
  }

  // Expands states until `more` have been found or the search is over;
  // answers whether it is.
  bool Expand(const int more) {
    // Smallest first the budget is spent only once a state is left out for
    // it, so that a search that holds exactly its budget still ends.
    const int until = smallest_ ? found_.size() + more : std::min(budget_, found_.size() + more);
    // Shifts tried count too: where most lead to states met before, or to
    // none that could beat the way in hand, they are the work.
    const long long tries_until = tries_ + static_cast<long long>(more) * kTriesPerState;
    while (!done_ && found_.size() < until && tries_ < tries_until) {
      const std::optional<std::pair<int, int>> popped = Pop();
      if (!popped) {
        // Every state was expanded, unless the budget left some out.
        done_ = true;
        proven_ = !dropped_;
        break;
      }
      if (!smallest_ && best_.total != kNone && Beyond(popped->second)) {
        done_ = true;
        proven_ = exact_;
        break;
      }
      found_.Get(popped->first, parent_.data());
      ExpandParent(popped->first, !smallest_ || popped->first > 0);
    }
    // Searching smallest first, the way found first is the answer; the
    // hint's search ends with its budget.
    if ((smallest_ && best_.total != kNone) || (!smallest_ && found_.size() >= budget_)) {
      done_ = true;
    }
    return done_;
  }

  int states() const { return found_.size(); }
  const Best& best() const { return best_; }
  bool proven() const { return proven_; }
  bool opens() const { return best_.total != kNone || judged_open_; }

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
  // No state waiting from this priority on can lead to a shorter way: on
  // small locks a bound, on large ones a guess worth twice the way in hand.
  bool Beyond(const int priority) const {
    return exact_ ? priority >= best_.total : priority >= weight_ * best_.total;
  }

  void AddGoal(const LockPuzzle& goal, const int index, const int cost, const LockPuzzle& lock) {
    if (cost < 0 || goal.width() > lock.width() || goal.height() > lock.height() ||
        !numbers_.Hold(goal)) {
      return;
    }
    const std::vector<Byte> state = search::StateOf(numbers_.Number(goal), length_);
    const StateTable::Probe probe = goals_.Look(state.data());
    if (probe.held) {
      const auto number = static_cast<std::size_t>(probe.number);
      if (cost < goal_cost_[number]) {
        goal_cost_[number] = cost;
        goal_index_[number] = index;
      }
      return;
    }
    goals_.Add(probe);
    goal_index_.push_back(index);
    goal_cost_.push_back(cost);
  }

  // A state reached `depth` shifts from the lock: a way, if it is the key or
  // a goal, better than the best in hand.
  void Offer(const Byte* state, const int parent, const LockPuzzle::Step& step, const int depth) {
    // Without goals, as the stuck test searches, nothing need be looked up.
    if (goals_.size() > 0) {
      const StateTable::Probe goal = goals_.Look(state);
      if (goal.held) {
        const auto number = static_cast<std::size_t>(goal.number);
        Better(depth + goal_cost_[number], parent, step, goal_index_[number]);
        return;
      }
    }
    if (std::equal(key_.begin(), key_.end(), state)) {
      Better(depth, parent, step, -1);
    }
  }

  void Better(const int total, const int parent, const LockPuzzle::Step& step, const int goal) {
    if (total < best_.total) {
      best_ = {total, parent, step, goal};
    }
  }

  // A lock up to this size has a few thousand states at most, so its
  // search starts with room for this many and makes more as it needs; a
  // larger one takes room for its whole budget at once.
  static int Room(const LockPuzzle& lock, const int budget) {
    constexpr int kSmallSearchCells = 9;
    constexpr int kSmallSearchStates = 2048;
    return lock.width() * lock.height() <= kSmallSearchCells ? std::min(budget, kSmallSearchStates)
                                                             : budget;
  }

  void ExpandParent(const int state, const bool at_rest) {
    const int area = parent_[0] * parent_[1];
    const int depth = depths_[static_cast<std::size_t>(state)] + 1;
    search::ForEachShift(parent_, at_rest, next_, [&](const LockPuzzle::Step& step) {
      ++tries_;
      Offer(next_.data(), state, step, depth);
      if (smallest_) {
        return Smaller(state, step, depth, area, at_rest);
      }
      if (best_.total != kNone && depth + 1 >= best_.total) {
        return false;
      }
      const StateTable::Probe probe = found_.Look(next_.data());
      if (probe.held && (depths_[static_cast<std::size_t>(probe.number)] < 0 ||
                         depth >= depths_[static_cast<std::size_t>(probe.number)])) {
        return false;
      }
      if (!probe.held && found_.size() >= budget_) {
        dropped_ = true;
        return false;
      }
      const int guess = Guess(next_.data());
      // A state that cannot become the key, or through which no way can
      // beat the one in hand, is not worth keeping.
      if (guess == kNone ||
          (best_.total != kNone && depth + std::max(guess, 1) >= best_.total && exact_)) {
        return false;
      }
      if (probe.held) {
        Shorter(probe.number, state, step, depth, guess);
        return false;
      }
      const stuck::GridView<Byte> grid = search::ViewOf(next_.data());
      // A cascade may have left a lock that can never open: kept, so that
      // it is not met again, but never expanded.
      const bool hopeless =
          grid.Area() < area && stuck::Judge(grid, target_, true, surplus_) == Verdict::Stuck;
      Add(next_.data(), probe, state, PackStep(step), hopeless ? -1 : depth, guess);
      return false;
    });
  }

  // Smallest first, as the stuck test searches: every way to a smaller key
  // goes through clearing, so a lock that can still open usually shows it
  // long before the budget is spent. A state that cleared nothing from a
  // parent at rest has the parent's sizes and glyphs and is at rest as well,
  // so the rules say of it what they said of the parent; any other state is
  // judged. Answers whether the search is over.
  bool Smaller(const int parent, const LockPuzzle::Step& step, const int depth, const int area,
               const bool at_rest) {
    if (best_.total != kNone) {
      return true;
    }
    const StateTable::Probe probe = found_.Look(next_.data());
    if (probe.held) {
      return false;
    }
    if (found_.size() >= budget_) {
      dropped_ = true;
      done_ = true;
      return true;
    }
    const stuck::GridView<Byte> grid = search::ViewOf(next_.data());
    Verdict verdict = Verdict::Unknown;
    if (!at_rest || grid.Area() < area) {
      verdict = stuck::Judge(grid, target_, true, surplus_);
    }
    Add(next_.data(), probe, parent, PackStep(step), verdict == Verdict::Stuck ? -1 : depth, 0);
    if (verdict == Verdict::CanOpen) {
      judged_open_ = true;
      done_ = true;
      return true;
    }
    return false;
  }

  // A state met again by a shorter way is put back in line by it, so that
  // the small locks' search stays exact.
  void Shorter(const int number, const int parent, const LockPuzzle::Step& step, const int depth,
               const int guess) {
    const auto at = static_cast<std::size_t>(number);
    if (depths_[at] < 0 || depth >= depths_[at]) {
      return;
    }
    parents_[at] = parent;
    steps_[at] = PackStep(step);
    depths_[at] = depth;
    Queue(number, depth, guess);
  }

  // A depth below 0 keeps the state without expanding it.
  void Add(const Byte* state, const StateTable::Probe& probe, const int parent, const Byte step,
           const int depth, const int guess = -1) {
    const int number = found_.Add(probe);
    parents_.push_back(parent);
    steps_.push_back(step);
    depths_.push_back(depth);
    if (depth >= 0) {
      Queue(number, depth,
            smallest_    ? search::ViewOf(state).Area()
            : guess >= 0 ? guess
                         : Guess(state));
    }
  }

  // A state waiting, in one word, the most a search holds of them: its
  // number, and the low bits of the depth it was queued at, which tell an
  // entry left behind by a shorter way (its depths differ by a few).
  static std::uint32_t Entry(const int number, const int depth) {
    return (static_cast<std::uint32_t>(number) << kDepthBits) |
           (static_cast<std::uint32_t>(depth) & kDepthMask);
  }

  // Smallest first, `rank` is the state's area; else the guess of its
  // shifts to go.
  void Queue(const int number, const int depth, const int rank) {
    const int priority =
        smallest_ ? rank : std::min(kPriorities - 1, depth + (exact_ ? rank : weight_ * rank));
    buckets_[static_cast<std::size_t>(priority)].push_back(Entry(number, depth));
    lowest_ = std::min(lowest_, priority);
  }

  // The state waiting first, and its priority; a state queued again by a
  // shorter way leaves its older entry behind, passed over here.
  std::optional<std::pair<int, int>> Pop() {
    for (;;) {
      while (lowest_ < kPriorities && buckets_[static_cast<std::size_t>(lowest_)].empty()) {
        ++lowest_;
      }
      if (lowest_ == kPriorities) {
        return std::nullopt;
      }
      std::vector<std::uint32_t>& bucket = buckets_[static_cast<std::size_t>(lowest_)];
      const std::uint32_t entry = bucket.back();
      bucket.pop_back();
      const auto number = static_cast<int>(entry >> kDepthBits);
      if (entry == Entry(number, depths_[static_cast<std::size_t>(number)])) {
        return std::make_pair(number, lowest_);
      }
    }
  }

  // The shifts to go from a state, kNone when it can never become the key
  // (narrower or lower than it). On small locks a bound: at least one shift,
  // and beside a key of its own size at least the cells that differ over the
  // most one shift can set. On large ones a guess: the lines to clear, and
  // the cells that keep the line nearest to matching from it.
  int Guess(const Byte* state) const {
    const int width = state[0];
    const int height = state[1];
    const int wide = width - target_.key.width;
    const int high = height - target_.key.height;
    if (wide < 0 || high < 0) {
      return kNone;
    }
    if (exact_) {
      return search::FewestShiftsLeft(state, key_.data());
    }
    const Byte* cells = state + search::kSizeBytes;
    if (wide == 0 && high == 0) {
      return kLineGuess * search::CellsApart(state, key_.data());
    }
    int nearest = kNone;
    for (int x = 0; wide > 0 && x < width; ++x) {
      nearest = std::min(nearest, LineDeficit(cells + x, height, width));
    }
    for (int y = 0; high > 0 && y < height; ++y) {
      nearest = std::min(nearest, LineDeficit(cells + y * width, width, 1));
    }
    return kLineGuess * (wide + high) + nearest;
  }

  const stuck::GlyphNumbers numbers_;
  const std::size_t length_;
  const int budget_;
  const bool smallest_;
  const bool exact_;
  const int weight_;
  const stuck::Target target_;
  const std::vector<Byte> key_;
  StateTable found_;
  StateTable goals_;
  std::vector<int> goal_index_;
  std::vector<int> goal_cost_;
  std::vector<int> parents_;
  std::vector<Byte> steps_;
  std::vector<int> depths_;
  std::vector<Byte> parent_;
  std::vector<Byte> next_;
  // By priority: a state's number and the depth it was queued at.
  std::vector<std::vector<std::uint32_t>> buckets_;
  int lowest_ = kPriorities;
  std::vector<int> surplus_;
  Best best_;
  bool done_ = false;
  bool proven_ = false;
  // A state was left out for want of budget.
  bool dropped_ = false;
  // Smallest first: the rules found a state that opens.
  bool judged_open_ = false;
  long long tries_ = 0;
};

HintSearch::HintSearch(const LockPuzzle& lock, const LockPuzzle& key,
                       const std::vector<LockPuzzle>& goals, const int budget,
                       const std::vector<int>& costs, const int weight, const Order order) {
  // Its tables are made for the game's locks, at most eight a side, and a
  // key with a glyph the lock has none of can never be reached.
  constexpr int kSides = 9;
  if (lock.width() >= kSides || lock.height() >= kSides || lock.empty() ||
      !stuck::GlyphNumbers(lock).Hold(key)) {
    status_ = Status::GaveUp;
    return;
  }
  tables_ = std::make_unique<Tables>(
      lock, key, goals, std::max(budget, 1), costs,
      weight > 0 ? weight : GuessWeight(lock.width() * lock.height()), order);
}

HintSearch::~HintSearch() = default;

int HintSearch::GuessWeight(const int cells) {
  return cells >= kLargestCells ? kLargestGuessWeight : kGuessWeight;
}

HintSearch::Status HintSearch::Think(const int states) {
  if (status_ != Status::Searching) {
    return status_;
  }
  if (!tables_->Expand(std::max(states, 1))) {
    return status_;
  }
  const Tables::Best& best = tables_->best();
  if (!tables_->opens()) {
    status_ = Status::GaveUp;
    exhausted_ = tables_->proven();
  } else if (best.total == kNone) {
    // Opening, as the rules tell, by a way the search did not go.
    status_ = Status::Found;
  } else {
    if (best.parent >= 0) {
      way_ = tables_->WayTo(best.parent);
      way_.push_back(best.step);
    }
    goal_ = best.goal;
    total_ = best.total;
    proven_ = tables_->proven();
    status_ = Status::Found;
  }
  states_ = tables_->states();
  tables_.reset();
  return status_;
}

int HintSearch::states() const { return tables_ ? tables_->states() : states_; }

}  // namespace talmeth
