#include "game/model/clearing_way.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "game/model/known_way.h"
#include "game/model/search_state.h"
#include "game/model/stuck_rules.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using search::Byte;
using search::StateTable;

// The best locks of each size carried on, and the locks a search from one
// brings to a smaller size at most.
constexpr std::size_t kBeamWidth = 16;
constexpr std::size_t kClearings = 24;
// The locks of each size kept in all, and how often the search may go back
// to them when a whole beam comes to nothing.
constexpr std::size_t kSpares = 128;
constexpr int kBacktracks = 40;
// The slices the whole search may take: some seconds, where it takes a
// few hundred at most on the gates' locks (bench/hint_bench.cpp).
constexpr int kSlices = 1000;
// The states of the search for the clearings from one lock: a slice's work,
// each state judged by how near each of its lines is to matching (about
// 3.5 ms on the largest locks, bench/hint_bench.cpp).
constexpr int kClearingStates = 1000;
// From this size down a lock is searched for the shortest way on, which
// the search finds within its budget mostly, and the best of the beam's
// ends is taken. Larger ends make the search slower, not the way shorter.
constexpr int kEndGameCells = 12;
static_assert(kEndGameCells <= kShortestSearchCells, "the end's search is exact");
constexpr int kEndGameBudget = 20000;
// In ranking the locks of a beam: how many shifts a line still to clear is
// reckoned to cost, and how much the nearest line's distance from matching
// counts.
constexpr int kLineCost = 2;
constexpr int kAheadWeight = 1;
constexpr int kPriorities = 256;
constexpr int kMostGlyphs = 32;
constexpr int kFar = std::numeric_limits<int>::max() / 2;

// The fewest shifts across a line that make it all one glyph: each of its
// cells that is not that glyph is brought one by the line across it, from
// as far along that line as the nearest such glyph stands, either way round.
int CrossCost(const Byte* cells, const int width, const int height, const int line,
              const bool column, const std::vector<bool>& may_leave) {
  const std::size_t glyphs = std::min(may_leave.size(), static_cast<std::size_t>(kMostGlyphs));
  const int length = column ? height : width;
  const int across = column ? width : height;
  const auto at = [&](const int i, const int k) {
    return column ? cells[i * width + k] : cells[k * width + i];
  };
  std::array<int, kMostGlyphs> cost{};
  std::array<bool, kMostGlyphs> everywhere;
  everywhere.fill(true);
  for (int i = 0; i < length; ++i) {
    std::array<int, kMostGlyphs> nearest;
    std::fill(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(glyphs), kFar);
    for (int d = 0; d <= across / 2; ++d) {
      for (const int k : {(line + d) % across, (line - d + across) % across}) {
        int& near = nearest[static_cast<std::size_t>(at(i, k) % kMostGlyphs)];
        near = std::min(near, d);
      }
    }
    for (std::size_t g = 0; g < glyphs; ++g) {
      everywhere[g] = everywhere[g] && nearest[g] != kFar;
      cost[g] += everywhere[g] ? nearest[g] : 0;
    }
  }
  int best = kFar;
  for (std::size_t g = 0; g < glyphs; ++g) {
    if (everywhere[g] && may_leave[g]) {
      best = std::min(best, cost[g]);
    }
  }
  return best;
}

// The line of a state nearest to matching, among those that may clear on
// the way to a key of this size.
int NearestLine(const Byte* state, const int key_width, const int key_height,
                const stuck::LeavingGlyphs& leaving) {
  const int width = state[0];
  const int height = state[1];
  const Byte* cells = state + search::kSizeBytes;
  int nearest = kFar;
  for (int x = 0; width > key_width && x < width; ++x) {
    nearest = std::min(nearest, CrossCost(cells, width, height, x, true, leaving.columns));
  }
  for (int y = 0; height > key_height && y < height; ++y) {
    nearest = std::min(nearest, CrossCost(cells, width, height, y, false, leaving.rows));
  }
  return nearest;
}

// How far the lock is from its next line leaving, judged by the line
// nearest to matching; or nothing where none of its lines may leave next
// and it is not yet the key's size.
std::optional<int> Ahead(const Byte* state, const stuck::Target& target) {
  const stuck::GridView<Byte> grid = search::ViewOf(state);
  if (grid.width == target.key.width && grid.height == target.key.height) {
    return 0;
  }
  const stuck::LeavingGlyphs leaving = stuck::GlyphsThatMayLeave(grid, target);
  const auto any = [](const std::vector<bool>& glyphs) {
    return std::find(glyphs.begin(), glyphs.end(), true) != glyphs.end();
  };
  if (!any(leaving.columns) && !any(leaving.rows)) {
    return std::nullopt;
  }
  return std::min(kPriorities, NearestLine(state, target.key.width, target.key.height, leaving));
}

// Two locks of one hash are taken for one: at worst a lock is passed over.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

int LinesLeft(const LockPuzzle& lock, const LockPuzzle& key) {
  return lock.width() - key.width() + lock.height() - key.height();
}

// The locks one lock can be brought to that are smaller and may still open,
// each with the shifts that bring it there: a search that follows the line
// nearest to matching, best first.
struct Clearing {
  LockPuzzle lock;
  LockPuzzle::Trail way;
  int ahead;
};

std::vector<Clearing> Clearings(const LockPuzzle& lock, const LockPuzzle& key) {
  const stuck::GlyphNumbers numbers(lock);
  const stuck::Target target = stuck::MakeTarget(numbers, key);
  const std::size_t length = search::StateLength(lock.width() * lock.height());
  StateTable found(length, numbers.Count(), kClearingStates);
  std::vector<int> parents = {-1};
  std::vector<Byte> steps = {0};
  std::vector<int> depths = {0};
  std::vector<std::vector<int>> buckets(kPriorities);
  std::vector<Byte> parent = search::StateOf(numbers.Number(lock), length);
  std::vector<Byte> next(length);
  found.Add(found.Look(parent.data()));
  // Shifts keep every glyph's count, so what may leave next holds for every
  // state of this size.
  const stuck::LeavingGlyphs leaving =
      stuck::GlyphsThatMayLeave(search::ViewOf(parent.data()), target);
  int lowest =
      std::min(kPriorities - 1, NearestLine(parent.data(), key.width(), key.height(), leaving));
  buckets[static_cast<std::size_t>(lowest)].push_back(0);
  const int area = lock.width() * lock.height();
  std::set<std::vector<Byte>> smaller;
  std::vector<int> surplus;
  std::vector<Clearing> clearings;
  while (found.size() < kClearingStates && clearings.size() < kClearings) {
    while (lowest < kPriorities && buckets[static_cast<std::size_t>(lowest)].empty()) {
      ++lowest;
    }
    if (lowest == kPriorities) {
      break;
    }
    const int state = buckets[static_cast<std::size_t>(lowest)].back();
    buckets[static_cast<std::size_t>(lowest)].pop_back();
    found.Get(state, parent.data());
    search::ForEachShift(parent, true, next, [&](const LockPuzzle::Step& step) {
      if (next[0] * next[1] < area) {
        const stuck::GridView<Byte> grid = search::ViewOf(next.data());
        if (grid.width < key.width() || grid.height < key.height() ||
            !smaller.insert(next).second ||
            stuck::Judge(grid, target, true, surplus) == stuck::Verdict::Stuck) {
          return false;
        }
        const std::optional<int> ahead = Ahead(next.data(), target);
        if (!ahead) {
          return false;
        }
        LockPuzzle::Trail way = {step};
        for (int s = state; s > 0; s = parents[static_cast<std::size_t>(s)]) {
          way.push_back(search::UnpackStep(steps[static_cast<std::size_t>(s)]));
        }
        std::reverse(way.begin(), way.end());
        clearings.push_back({LocksOnWay(lock, way).back(), std::move(way), *ahead});
        return clearings.size() >= kClearings;
      }
      const StateTable::Probe probe = found.Look(next.data());
      if (probe.held || found.size() >= kClearingStates) {
        return false;
      }
      const int number = found.Add(probe);
      parents.push_back(state);
      steps.push_back(search::PackStep(step));
      depths.push_back(depths[static_cast<std::size_t>(state)] + 1);
      const int priority =
          std::min(kPriorities - 1,
                   depths.back() + NearestLine(next.data(), key.width(), key.height(), leaving));
      buckets[static_cast<std::size_t>(priority)].push_back(number);
      lowest = std::min(lowest, priority);
      return false;
    });
  }
  return clearings;
}

}  // namespace

ClearingWay::ClearingWay(const LockPuzzle& start, const LockPuzzle& key)
    : start_(start), key_(key), level_({{start, {}}}) {
  done_ = start.SameGrid(key) || start.width() * start.height() > search::kMaxSearchedCells;
  if (start.SameGrid(key)) {
    way_.emplace();
  }
}

ClearingWay::~ClearingWay() = default;
ClearingWay::ClearingWay(ClearingWay&&) noexcept = default;
ClearingWay& ClearingWay::operator=(ClearingWay&&) noexcept = default;

void ClearingWay::Offer(const Node& node) {
  if (!way_ || node.path.size() < way_->size()) {
    way_ = node.path;
  }
}

ClearingWay::Node ClearingWay::Resumed(const Waiting& waiting) const {
  Node node{start_, {}};
  for (const Byte packed : waiting.path) {
    const LockPuzzle::Step step = search::UnpackStep(packed);
    node.path.push_back(step);
    node.lock.ShiftLine(step.direction, step.index);
    node.lock.ClearAll();
  }
  return node;
}

// The best of the next size go on, each lock once; the rest are kept for
// when every one of them turns out a dead end, the best of the latest size
// that has any left going on in their place.
void ClearingWay::NextLevel() {
  std::stable_sort(next_.begin(), next_.end(),
                   [](const Waiting& a, const Waiting& b) { return a.rank < b.rank; });
  std::vector<Waiting> fresh;
  for (Waiting& waiting : next_) {
    if (fresh.size() < kSpares && seen_.insert(waiting.grid).second) {
      fresh.push_back(std::move(waiting));
    }
  }
  next_.clear();
  if (!fresh.empty()) {
    spares_.push_back(std::move(fresh));
  } else if (way_ || backtracks_ >= kBacktracks) {
    spares_.clear();
  } else {
    ++backtracks_;
  }
  while (!spares_.empty() && spares_.back().empty()) {
    spares_.pop_back();
  }
  level_.clear();
  if (!spares_.empty()) {
    std::vector<Waiting>& best = spares_.back();
    const std::size_t taken = std::min(kBeamWidth, best.size());
    for (std::size_t i = 0; i < taken; ++i) {
      level_.push_back(Resumed(best[i]));
    }
    best.erase(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  at_ = 0;
  done_ = level_.empty();
}

void ClearingWay::Clear(const Node& node) {
  for (Clearing& clearing : Clearings(node.lock, key_)) {
    Node child{std::move(clearing.lock), node.path};
    child.path.insert(child.path.end(), clearing.way.begin(), clearing.way.end());
    if (child.lock.SameGrid(key_)) {
      Offer(child);
      continue;
    }
    Waiting waiting{{}, 0, Hash(GridKey(child.lock))};
    waiting.path.reserve(child.path.size());
    for (const LockPuzzle::Step& step : child.path) {
      waiting.path.push_back(search::PackStep(step));
    }
    waiting.rank = static_cast<int>(child.path.size()) + kLineCost * LinesLeft(child.lock, key_) +
                   kAheadWeight * clearing.ahead;
    next_.push_back(std::move(waiting));
  }
}

bool ClearingWay::EndGame(const Node& node, int& states) {
  if (!end_game_) {
    end_game_ =
        std::make_unique<HintSearch>(node.lock, key_, std::vector<LockPuzzle>{}, kEndGameBudget,
                                     std::vector<int>{}, 0, HintSearch::Order::Shortest);
  }
  const int before = end_game_->states();
  if (end_game_->Think(states) == HintSearch::Status::Searching) {
    return true;
  }
  states -= std::max(end_game_->states() - before, 1);
  // A lock may be the key already, with no way left to add.
  if (end_game_->status() == HintSearch::Status::Found && !end_game_->way().empty()) {
    Node ended = node;
    ended.path.insert(ended.path.end(), end_game_->way().begin(), end_game_->way().end());
    Offer(ended);
  }
  end_game_.reset();
  return false;
}

bool ClearingWay::Think(int states) {
  while (!done_ && states > 0) {
    if (at_ == level_.size()) {
      NextLevel();
      continue;
    }
    const Node& node = level_[at_];
    const bool end_game = node.lock.width() * node.lock.height() <= kEndGameCells;
    if (way_ && node.path.size() >= way_->size()) {
      ++at_;
      continue;
    }
    if (++slices_ > kSlices) {
      done_ = true;
      break;
    }
    if (end_game) {
      if (EndGame(node, states)) {
        break;
      }
    } else {
      Clear(node);
      states = 0;
    }
    ++at_;
  }
  return done_;
}

}  // namespace talmeth
