#pragma once

// The form in which the searches over a lock's future (the stuck test and the
// hint) handle locks: a state is one row of bytes, its width, its height,
// then its cells row by row, row 0 first, each cell a glyph number; every
// state of one search has the length of its first, the cells past a state's
// own area zero, so that whole states compare and hash. StateTable keeps
// them packed, a few bits a cell.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/stuck_rules.h"

namespace talmeth::search {

using Byte = std::uint8_t;
using Direction = LockPuzzle::Direction;

// Sizes are kept in bytes. The last gate's 8 by 8 is the largest lock the
// game shows.
constexpr int kMaxSearchedCells = 64;
constexpr std::size_t kSizeBytes = 2;

// A shift's direction and line in one byte, as a search keeps the step
// that led to each state.
constexpr int kIndexBits = 4;
constexpr int kIndexMask = (1 << kIndexBits) - 1;

inline Byte PackStep(const LockPuzzle::Step& step) {
  return static_cast<Byte>((static_cast<int>(step.direction) << kIndexBits) | step.index);
}

inline LockPuzzle::Step UnpackStep(const Byte packed) {
  return {static_cast<Direction>(packed >> kIndexBits), packed & kIndexMask};
}

// The length of the states of a search from a lock of this many cells.
inline std::size_t StateLength(const int cells) {
  return kSizeBytes + static_cast<std::size_t>(cells);
}

inline stuck::GridView<Byte> ViewOf(const Byte* state) {
  return {state[0], state[1], state + kSizeBytes};
}

// A numbered board as a state of the given length.
std::vector<Byte> StateOf(const stuck::Board& board, std::size_t length);

// As LockPuzzle::ShiftLine, which the exhaustive tests hold it to.
void ShiftState(Byte* state, Direction d, int index);

// As LockPuzzle::ClearAll: matched columns, then matched rows, until at rest.
void Settle(Byte* state, std::size_t length);

// After a shift of a lock at rest only the lines across the shifted one can
// match: the shifted line is only turned, and those beside it are untouched.
bool ShiftMayClear(const Byte* state, Direction d);

// How many cells of a state differ from the key's, of the same size.
int CellsApart(const Byte* state, const Byte* key);

// At least how many shifts the state is from the key, no larger: a lock of
// the key's size as many as its cells apart take lines, a larger one 1 if
// one shift makes a line of it match, else 2.
int FewestShiftsLeft(const Byte* state, const Byte* key);

// Shifting across a line of one cell is refused, and on a side of two the two
// directions give the same lock, of which Up and Left are the ones tried.
bool WorthShifting(Direction d, int width, int height);

// Calls visit(step) with `next` holding, in turn, each state that one shift
// of a line of `parent` leads to, its cascade run (a parent not at rest may
// clear without a cascade of the shift's own), in the order Up, Down, Left,
// Right and by line; stops at the first visit that answers true, and answers
// whether one did.
template <typename Visit>
bool ForEachShift(const std::vector<Byte>& parent, const bool parent_at_rest,
                  std::vector<Byte>& next, Visit visit) {
  const int width = parent[0];
  const int height = parent[1];
  for (const Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
    if (!WorthShifting(d, width, height)) {
      continue;
    }
    const int lines = LockPuzzle::Vertical(d) ? width : height;
    for (int index = 0; index < lines; ++index) {
      std::copy(parent.begin(), parent.end(), next.begin());
      ShiftState(next.data(), d, index);
      if (!parent_at_rest || ShiftMayClear(next.data(), d)) {
        Settle(next.data(), next.size());
      }
      if (visit(LockPuzzle::Step{d, index})) {
        return true;
      }
    }
  }
  return false;
}

// The states found by one search, each kept in a few bits a cell, with an
// open addressing table over them: a search of the largest lock keeps tens of
// thousands, and in bytes they would take several times the memory.
class StateTable {
 public:
  struct Probe {
    std::size_t slot;
    bool held;
    // The state's number when held.
    int number;
  };

  // States of `length` bytes whose glyph numbers are below `glyphs`; room for
  // `expected` at first, and more doubles it.
  StateTable(std::size_t length, int glyphs, int expected);

  int size() const { return count_; }

  // Where the state is held, or where Add would put it.
  Probe Look(const Byte* state);
  // Adds the state that the last Look did not find, and answers its number.
  int Add(const Probe& probe);
  // Writes state `number` out in full (the table's length of bytes).
  void Get(int number, Byte* state) const;

 private:
  void Pack(const Byte* state, Byte* packed) const;
  std::size_t Find(const Byte* packed) const;
  void MakeRoom(int states);

  const std::size_t length_;
  const int bits_;
  const std::size_t packed_length_;
  std::vector<Byte> packed_states_;
  // A state's number plus one, 0 for an empty slot.
  std::vector<std::uint32_t> slots_;
  int slot_shift_ = 0;
  int room_ = 0;
  int count_ = 0;
  // The packed form of the state last looked up.
  std::vector<Byte> looked_;
};

}  // namespace talmeth::search
