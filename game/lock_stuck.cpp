#include "game/lock_stuck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game/stuck_rules.h"

namespace talmeth {

namespace {

using Basis = StuckFinding::Basis;
using Byte = std::uint8_t;
using Direction = LockPuzzle::Direction;
using stuck::Board;
using stuck::GlyphNumbers;
using stuck::GridView;
using stuck::Target;
using stuck::Verdict;

constexpr int kMinLine = LockPuzzle::kMinMatchedLength;
// The search keeps glyph numbers and sizes in bytes and a set of lines in 64
// bits. The last gate's 8 by 8 is the largest lock the game shows.
constexpr int kMaxSearchedCells = 64;
// A state is its width, its height, then its cells row by row, row 0 first.
constexpr int kSizeBytes = 2;
// A lock up to this size has a few thousand states at most (three by three
// with four glyphs some 7000 of its own size), so its search starts with room
// for this many and makes more as it needs; a larger one has far more than
// the budget allows, so its search takes room for the whole budget at once.
constexpr int kSmallSearchCells = 9;
constexpr int kSmallSearchStates = 2048;
constexpr int kHashBits = 64;
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15u;
constexpr int kHashShift = 29;
// A slot's tag is taken from hash bits that its place in the table is not.
constexpr int kTagShift = 8;
constexpr int kTagBits = 32;
constexpr std::array<Direction, 4> kDirections = {Direction::Up, Direction::Down, Direction::Left,
                                                  Direction::Right};

// States: the compact form the search keeps, all as long as the lock's, the
// cells past the state's own area zero so that whole states compare and hash.

GridView<Byte> ViewOf(const Byte* state) { return {state[0], state[1], state + kSizeBytes}; }

std::vector<Byte> StateOf(const Board& board, const std::size_t length) {
  std::vector<Byte> state(length, 0);
  state[0] = static_cast<Byte>(board.width);
  state[1] = static_cast<Byte>(board.height);
  std::transform(board.cells.begin(), board.cells.end(), state.begin() + kSizeBytes,
                 [](const int glyph) { return static_cast<Byte>(glyph); });
  return state;
}

// As LockPuzzle::ShiftLine, which the exhaustive tests hold it to.
void ShiftState(Byte* state, const Direction d, const int index) {
  const int width = state[0];
  const int height = state[1];
  Byte* cells = state + kSizeBytes;
  switch (d) {
    case Direction::Left: {
      Byte* row = cells + index * width;
      std::rotate(row, row + 1, row + width);
      break;
    }
    case Direction::Right: {
      Byte* row = cells + index * width;
      std::rotate(row, row + width - 1, row + width);
      break;
    }
    case Direction::Up: {
      const Byte top = cells[(height - 1) * width + index];
      for (int y = height - 1; y > 0; --y) {
        cells[y * width + index] = cells[(y - 1) * width + index];
      }
      cells[index] = top;
      break;
    }
    case Direction::Down: {
      const Byte bottom = cells[index];
      for (int y = 0; y < height - 1; ++y) {
        cells[y * width + index] = cells[(y + 1) * width + index];
      }
      cells[(height - 1) * width + index] = bottom;
      break;
    }
  }
}

bool RemoveMatchedColumns(Byte* state) {
  const GridView<Byte> grid = ViewOf(state);
  std::uint64_t matched = 0;
  int gone = 0;
  for (int x = 0; x < grid.width; ++x) {
    if (stuck::ColumnMatched(grid, x)) {
      matched |= std::uint64_t{1} << x;
      ++gone;
    }
  }
  if (gone == 0) {
    return false;
  }
  Byte* cells = state + kSizeBytes;
  int kept = 0;
  for (int cell = 0; cell < grid.Area(); ++cell) {
    if (((matched >> (cell % grid.width)) & 1u) == 0) {
      cells[kept++] = cells[cell];
    }
  }
  const int left = grid.width - gone;
  state[0] = static_cast<Byte>(left);
  state[1] = static_cast<Byte>(left == 0 ? 0 : grid.height);
  return true;
}

bool RemoveMatchedRows(Byte* state) {
  const GridView<Byte> grid = ViewOf(state);
  Byte* cells = state + kSizeBytes;
  int kept = 0;
  for (int y = 0; y < grid.height; ++y) {
    if (!stuck::RowMatched(grid, y)) {
      std::memmove(cells + kept * grid.width, cells + y * grid.width,
                   static_cast<std::size_t>(grid.width));
      ++kept;
    }
  }
  if (kept == grid.height) {
    return false;
  }
  state[0] = static_cast<Byte>(kept == 0 ? 0 : grid.width);
  state[1] = static_cast<Byte>(kept);
  return true;
}

// As LockPuzzle::ClearAll: matched columns, then matched rows, until at rest.
void Settle(Byte* state, const std::size_t length) {
  for (;;) {
    const bool columns = RemoveMatchedColumns(state);
    const bool rows = RemoveMatchedRows(state);
    if (!columns && !rows) {
      break;
    }
  }
  std::fill(state + kSizeBytes + ViewOf(state).Area(), state + length, Byte{0});
}

// After a shift of a lock at rest only the lines across the shifted one can
// match: the shifted line is only turned, and those beside it are untouched.
bool ShiftMayClear(const Byte* state, const Direction d) {
  return LockPuzzle::Vertical(d) ? stuck::SomeRowMatched(ViewOf(state))
                                 : stuck::SomeColumnMatched(ViewOf(state));
}

// Shifting across a line of one cell is refused, and on a side of two the two
// directions give the same lock.
bool WorthShifting(const Direction d, const int width, const int height) {
  switch (d) {
    case Direction::Up:
      return height >= kMinLine;
    case Direction::Down:
      return height > kMinLine;
    case Direction::Left:
      return width >= kMinLine;
    case Direction::Right:
      break;
  }
  return width > kMinLine;
}

std::uint64_t Hash(const Byte* state, const std::size_t length) {
  std::uint64_t hash = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, state + at, sizeof word);
    hash = (hash ^ word) * kHashFactor;
    hash ^= hash >> kHashShift;
  }
  for (; at < length; ++at) {
    hash = (hash ^ state[at]) * kHashFactor;
  }
  return hash * kHashFactor;
}

// The states found, and an open addressing table over them, in one block of
// memory: the table's slots first, then the states one after the other. A
// search takes room at once for all the states it expects, which for a large
// lock is its whole budget; a store made of several blocks, or grown step by
// step, left the allocator returning memory to the system and taking it back
// on every search, which cost the large searches two to four times as much
// (bench/stuck_bench.cpp). A slot holds a state's number plus one, 0 when
// empty, and some bits of its hash, so that a probe compares whole states only
// when these agree.
class StateSet {
 public:
  struct Probe {
    std::size_t slot;
    std::uint32_t tag;
    bool held;
  };

  // Room for `expected` states at first; more doubles it.
  StateSet(const std::size_t length, const int expected) : length_(length) { MakeRoom(expected); }

  int size() const { return count_; }

  const Byte* At(const int state) const {
    return block_.data() + slots_ * kSlotBytes + static_cast<std::size_t>(state) * length_;
  }

  // Where the state is held, or where it would go.
  Probe Look(const Byte* state) const {
    const std::uint64_t hash = Hash(state, length_);
    const auto tag = static_cast<std::uint32_t>(hash >> kTagShift);
    for (auto slot = static_cast<std::size_t>(hash >> slot_shift_);;
         slot = (slot + 1) & (slots_ - 1)) {
      const Slot probed = SlotAt(slot);
      if (probed.number == 0) {
        return {slot, tag, false};
      }
      if (probed.tag == tag && std::memcmp(At(probed.number - 1), state, length_) == 0) {
        return {slot, tag, true};
      }
    }
  }

  // Adds a state that Look did not find, and answers its number.
  int Add(const Byte* state, const Probe& probe) {
    if (count_ == room_) {
      MakeRoom(2 * room_);
      return Add(state, Look(state));
    }
    block_.insert(block_.end(), state, state + length_);
    PutSlot(probe.slot, {probe.tag, static_cast<std::uint32_t>(count_) + 1});
    return count_++;
  }

 private:
  struct Slot {
    std::uint32_t tag;
    std::uint32_t number;
  };
  static constexpr std::size_t kSlotBytes = sizeof(std::uint64_t);

  Slot SlotAt(const std::size_t slot) const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, block_.data() + slot * kSlotBytes, kSlotBytes);
    return {static_cast<std::uint32_t>(bits >> kTagBits), static_cast<std::uint32_t>(bits)};
  }

  void PutSlot(const std::size_t slot, const Slot& value) {
    const std::uint64_t bits = (std::uint64_t{value.tag} << kTagBits) | value.number;
    std::memcpy(block_.data() + slot * kSlotBytes, &bits, kSlotBytes);
  }

  // A new block with room for `states` states and a table at most half full
  // with them, holding the states kept so far.
  void MakeRoom(const int states) {
    std::vector<Byte> old = std::move(block_);
    const Byte* old_states = old.data() + slots_ * kSlotBytes;
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * static_cast<std::size_t>(states)) {
      ++bits;
    }
    slots_ = std::size_t{1} << bits;
    slot_shift_ = kHashBits - bits;
    room_ = states;
    block_.reserve(slots_ * kSlotBytes + static_cast<std::size_t>(states) * length_);
    block_.resize(slots_ * kSlotBytes);
    const int kept = count_;
    count_ = 0;
    for (int state = 0; state < kept; ++state) {
      const Byte* held = old_states + static_cast<std::size_t>(state) * length_;
      Add(held, Look(held));
    }
  }

  const std::size_t length_;
  std::vector<Byte> block_;
  std::size_t slots_ = 0;
  int slot_shift_ = 0;
  int room_ = 0;
  int count_ = 0;
};

// Every state reachable from a lock, the smallest first, until the key shows,
// none is left or the budget is spent. The smallest first, because every way
// to a smaller key goes through clearing, and so that a lock that can still
// open usually finds out long before the budget is spent.
class Search {
 public:
  Search(const Board& start, const Target& target, const int budget)
      : target_(target),
        budget_(budget),
        length_(static_cast<std::size_t>(kSizeBytes + start.View().Area())),
        key_(StateOf(target.key, length_)),
        next_(StateOf(start, length_)),
        parent_(next_),
        found_(length_, start.View().Area() <= kSmallSearchCells
                            ? std::min(budget, kSmallSearchStates)
                            : budget),
        waiting_(static_cast<std::size_t>(start.View().Area()) + 1),
        lowest_(static_cast<int>(waiting_.size())) {}

  Verdict Run() {
    found_.Add(parent_.data(), found_.Look(parent_.data()));
    // The lock itself need not be at rest (never in play). Its own cascade,
    // which a move of the cursor would set off, comes of shifting a matched
    // line along itself, so it is among its shifts' states.
    Step step = ExpandParent(false);
    while (step == Step::GoOn && lowest_ < static_cast<int>(waiting_.size())) {
      std::vector<int>& bucket = waiting_[static_cast<std::size_t>(lowest_)];
      const Byte* state = found_.At(bucket.back());
      bucket.pop_back();
      RaiseLowest();
      std::copy(state, state + length_, parent_.begin());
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
    const int width = parent_[0];
    const int height = parent_[1];
    for (const Direction d : kDirections) {
      if (!WorthShifting(d, width, height)) {
        continue;
      }
      const int lines = LockPuzzle::Vertical(d) ? width : height;
      for (int index = 0; index < lines; ++index) {
        std::copy(parent_.begin(), parent_.end(), next_.begin());
        ShiftState(next_.data(), d, index);
        if (!at_rest || ShiftMayClear(next_.data(), d)) {
          Settle(next_.data(), length_);
        }
        const Step step = Offer(width * height, at_rest);
        if (step != Step::GoOn) {
          return step;
        }
      }
    }
    return Step::GoOn;
  }

  // A state that cleared nothing from a parent at rest has the parent's sizes
  // and glyphs and is at rest as well, so the rules say of it what they said
  // of the parent; any other state is judged.
  Step Offer(const int parent_area, const bool parent_at_rest) {
    if (next_ == key_) {
      return Step::Found;
    }
    const StateSet::Probe probe = found_.Look(next_.data());
    if (probe.held) {
      return Step::GoOn;
    }
    if (found_.size() == budget_) {
      return Step::Spent;
    }
    const int state = found_.Add(next_.data(), probe);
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
  StateSet found_;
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
