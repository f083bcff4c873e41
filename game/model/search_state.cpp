/*
 * Shifts and clears locks held as rows of bytes, bounds how far they are from a key, and numbers
 * the distinct ones a search finds. A step of a search copies its parent, turns one line with
 * ShiftState and, where a line may have matched, runs Settle, which also zeroes the unused tail.
 * That tail matters to StateTable, which packs the whole length and tells states apart by their
 * packed bytes alone. The table hands out numbers in the order of adding, and they stay valid when
 * it grows.
 */
#include "game/model/search_state.h"

#include <algorithm>
#include <cstring>

namespace talmeth::search {

namespace {

constexpr int kMinLine = LockPuzzle::kMinMatchedLength;
constexpr int kByteBits = 8;
constexpr int kHashBits = 64;
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15u;
constexpr int kHashShift = 29;
// The table's slots are at most this full, in quarters: open addressing
// slows down sharply beyond.
constexpr std::size_t kMaxLoadQuarters = 3;
constexpr std::size_t kQuarters = 4;

// The columns are all judged before a cell moves, since closing up the cells overwrites the grid
// being judged. The mask has one bit a column, so the width must not pass 64.
bool RemoveMatchedColumns(Byte* state) {
  const stuck::GridView<Byte> grid = ViewOf(state);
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
  // Cells close up in place: kept never runs ahead of cell, so nothing unread is overwritten. With
  // width 3, height 2 and column 1 matched, cells 1 and 4 drop out and 0, 2, 3 and 5 move to
  // places 0 to 3.
  for (int cell = 0; cell < grid.Area(); ++cell) {
    if (((matched >> (cell % grid.width)) & 1u) == 0) {
      cells[kept++] = cells[cell];
    }
  }
  const int left = grid.width - gone;
  state[0] = static_cast<Byte>(left);
  // A lock with no columns left gets height 0 too, as one with no rows left gets width 0, so that
  // the empty lock has one form only.
  state[1] = static_cast<Byte>(left == 0 ? 0 : grid.height);
  return true;
}

bool RemoveMatchedRows(Byte* state) {
  const stuck::GridView<Byte> grid = ViewOf(state);
  Byte* cells = state + kSizeBytes;
  int kept = 0;
  for (int y = 0; y < grid.height; ++y) {
    if (!stuck::RowMatched(grid, y)) {
      // Testing and moving can share one loop because a row is only written at or below its own
      // place, leaving the rows still to be tested intact. Source and target are the same row
      // until the first one is removed, hence memmove.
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

// Takes eight bytes at a time, then the rest singly. The last multiplication carries the low bits
// upwards, because Find takes its slot from the top bits.
std::uint64_t Hash(const Byte* bytes, const std::size_t length) {
  std::uint64_t hash = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, sizeof word);
    hash = (hash ^ word) * kHashFactor;
    hash ^= hash >> kHashShift;
  }
  for (; at < length; ++at) {
    hash = (hash ^ bytes[at]) * kHashFactor;
  }
  return hash * kHashFactor;
}

// Six glyphs, numbered 0 to 5, need 3 bits, as 4 < 6 <= 8. One glyph still takes a bit, and a byte
// is the most.
int BitsFor(const int glyphs) {
  int bits = 1;
  while (bits < kByteBits && (1 << bits) < glyphs) {
    ++bits;
  }
  return bits;
}

// Whether one shift can make a line of the state match, which a state must
// before it can become smaller: a shift across the line changes one of its
// cells, to a neighbour of that cell on the line across; a shift along it
// or beside it changes none of its glyphs.
bool OneShiftFromMatching(const Byte* state) {
  const int width = state[0];
  const int height = state[1];
  const Byte* cells = state + search::kSizeBytes;
  // Coordinates wrap because a shift carries a line's end cell round to its start; one added side
  // is enough for a step to -1.
  const auto at = [&](const int x, const int y) {
    return cells[((y + height) % height) * width + (x + width) % width];
  };
  // A line of `length` cells, the i-th at (x0 + i dx, y0 + i dy); the cells
  // beside the i-th on the line across are one step of (dy, dx) away.
  const auto near = [&](const int x0, const int y0, const int dx, const int dy, const int length) {
    if (length < LockPuzzle::kMinMatchedLength) {
      return false;
    }
    // The odd cell is the one whose glyph differs from both its neighbours'
    // along the line, or the first or second when those differ.
    for (int odd = 0; odd < length; ++odd) {
      const Byte glyph = at(x0 + dx * ((odd + 1) % length), y0 + dy * ((odd + 1) % length));
      bool rest_equal = true;
      for (int i = 0; i < length && rest_equal; ++i) {
        rest_equal = i == odd || at(x0 + dx * i, y0 + dy * i) == glyph;
      }
      if (!rest_equal) {
        continue;
      }
      const int x = x0 + dx * odd;
      const int y = y0 + dy * odd;
      if (at(x + dy, y + dx) == glyph || at(x - dy, y - dx) == glyph) {
        return true;
      }
    }
    return false;
  };
  for (int y = 0; y < height; ++y) {
    // A row changes its glyphs only through a vertical shift, so the height must allow one; for
    // columns below it is the width.
    if (height >= LockPuzzle::kMinMatchedLength && near(0, y, 1, 0, width)) {
      return true;
    }
  }
  for (int x = 0; x < width; ++x) {
    if (width >= LockPuzzle::kMinMatchedLength && near(x, 0, 0, 1, height)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The length must hold the two sizes and all the board's cells, as the copy does not check it.
std::vector<Byte> StateOf(const stuck::Board& board, const std::size_t length) {
  std::vector<Byte> state(length, 0);
  state[0] = static_cast<Byte>(board.width);
  state[1] = static_cast<Byte>(board.height);
  std::transform(board.cells.begin(), board.cells.end(), state.begin() + kSizeBytes,
                 [](const int glyph) { return static_cast<Byte>(glyph); });
  return state;
}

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
      // Up moves cells to higher rows: a column 1, 2, 3 from row 0 becomes 3, 1, 2. The walk
      // starts at the top so that each cell is read before it is overwritten; Down walks the other
      // way for the same reason.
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

// Removing a line can make others match, so passes repeat until one removes nothing. Each earlier
// pass shrinks the lock, and an empty one has no lines left to remove, so the loop ends.
void Settle(Byte* state, const std::size_t length) {
  for (;;) {
    const bool columns = RemoveMatchedColumns(state);
    const bool rows = RemoveMatchedRows(state);
    if (!columns && !rows) {
      break;
    }
  }
  // The area is read afresh after the shrinking. Leftover cells past it would make equal locks
  // differ in the table.
  std::fill(state + kSizeBytes + ViewOf(state).Area(), state + length, Byte{0});
}

bool ShiftMayClear(const Byte* state, const Direction d) {
  return LockPuzzle::Vertical(d) ? stuck::SomeRowMatched(ViewOf(state))
                                 : stuck::SomeColumnMatched(ViewOf(state));
}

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

// For 64 cells and 6 glyphs, the packed length is 2 + (64 * 3 + 7) / 8 = 26 bytes instead of 66.
StateTable::StateTable(const std::size_t length, const int glyphs, const int expected)
    : length_(length),
      bits_(BitsFor(glyphs)),
      packed_length_(kSizeBytes +
                     ((length - kSizeBytes) * static_cast<std::size_t>(bits_) + kByteBits - 1) /
                         kByteBits),
      looked_(packed_length_) {
  // Room for at least one state, since doubling a room of 0 would never make any.
  MakeRoom(std::max(expected, 1));
}

void StateTable::Pack(const Byte* state, Byte* packed) const {
  packed[0] = state[0];
  packed[1] = state[1];
  // Glyphs are ORed in below, so bits of the previous state must be gone first.
  std::fill(packed + kSizeBytes, packed + packed_length_, Byte{0});
  std::size_t bit = 0;
  for (std::size_t cell = kSizeBytes; cell < length_; ++cell, bit += bits_) {
    // A glyph's bits may straddle two bytes.
    const unsigned value = static_cast<unsigned>(state[cell]) << (bit % kByteBits);
    Byte* at = packed + kSizeBytes + bit / kByteBits;
    at[0] = static_cast<Byte>(at[0] | (value & 0xFFu));
    // With 3 bits a glyph, glyph 5 at bit 6 gives 5 << 6 = 0x140: 0x40 goes in one byte and 1 in
    // the next. The next byte is touched only when bits reach it, so the last cell never writes
    // past the end.
    if ((value >> kByteBits) != 0) {
      at[1] = static_cast<Byte>(at[1] | (value >> kByteBits));
    }
  }
}

void StateTable::Get(const int number, Byte* state) const {
  const Byte* packed = packed_states_.data() + static_cast<std::size_t>(number) * packed_length_;
  state[0] = packed[0];
  state[1] = packed[1];
  const unsigned mask = (1u << bits_) - 1;
  std::size_t bit = 0;
  for (std::size_t cell = kSizeBytes; cell < length_; ++cell, bit += bits_) {
    const Byte* at = packed + kSizeBytes + bit / kByteBits;
    unsigned value = at[0];
    // The second byte is read only for a glyph that crosses into it; after the last glyph there
    // may be none.
    if (bit % kByteBits + bits_ > kByteBits) {
      value |= static_cast<unsigned>(at[1]) << kByteBits;
    }
    state[cell] = static_cast<Byte>((value >> (bit % kByteBits)) & mask);
  }
}

// Walks from the hashed slot to the state or to an empty slot, which proves it absent because
// states are never removed. The load limit keeps some slot empty, so the walk ends. The slot count
// is a power of two, which lets the mask wrap it.
std::size_t StateTable::Find(const Byte* packed) const {
  const std::uint64_t hash = Hash(packed, packed_length_);
  const std::size_t mask = slots_.size() - 1;
  for (auto slot = static_cast<std::size_t>(hash >> slot_shift_);; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0 || std::memcmp(packed_states_.data() + (held - 1) * packed_length_, packed,
                                 packed_length_) == 0) {
      return slot;
    }
  }
}

// The packed form stays in looked_ for Add, so no other Look may come between a Look and its Add.
StateTable::Probe StateTable::Look(const Byte* state) {
  Pack(state, looked_.data());
  const std::size_t slot = Find(looked_.data());
  const std::uint32_t held = slots_[slot];
  return {slot, held != 0, static_cast<int>(held) - 1};
}

int StateTable::Add(const Probe& probe) {
  // Growing lays the slots out anew, which makes the probe's slot stale, so it is found again
  // before adding.
  if (count_ == room_) {
    MakeRoom(2 * room_);
    return Add({Find(looked_.data()), false, -1});
  }
  packed_states_.insert(packed_states_.end(), looked_.begin(), looked_.end());
  slots_[probe.slot] = static_cast<std::uint32_t>(count_) + 1;
  return count_++;
}

// Room is taken whole at once: grown step by step, the allocator returned
// memory to the system and took it back on every search, which cost the
// large searches two to four times as much.
void StateTable::MakeRoom(const int states) {
  int bits = 1;
  while ((std::size_t{1} << bits) * kMaxLoadQuarters <
         static_cast<std::size_t>(states) * kQuarters) {
    ++bits;
  }
  room_ = states;
  slot_shift_ = kHashBits - bits;
  packed_states_.reserve(static_cast<std::size_t>(states) * packed_length_);
  // Find uses the new shift and the cleared slots, so both are set before the states are entered
  // again. Room for 100 states takes 256 slots, as 128 * 3 is less than 100 * 4.
  slots_.assign(std::size_t{1} << bits, 0);
  for (int number = 0; number < count_; ++number) {
    const std::size_t slot =
        Find(packed_states_.data() + static_cast<std::size_t>(number) * packed_length_);
    slots_[slot] = static_cast<std::uint32_t>(number) + 1;
  }
}

int CellsApart(const Byte* state, const Byte* key) {
  const int area = ViewOf(state).Area();
  int apart = 0;
  for (int cell = 0; cell < area; ++cell) {
    apart += state[kSizeBytes + cell] != key[kSizeBytes + cell];
  }
  return apart;
}

int FewestShiftsLeft(const Byte* state, const Byte* key) {
  if (state[0] == key[0] && state[1] == key[1]) {
    // A shift changes one line's cells; an empty lock is the empty key.
    const int line = std::max(state[0], state[1]);
    // Dividing by the longer side and rounding up keeps this a lower bound: on 8 by 8, 17 cells
    // apart give (17 + 7) / 8 = 3.
    return line == 0 ? 0 : (CellsApart(state, key) + line - 1) / line;
  }
  return OneShiftFromMatching(state) ? 1 : 2;
}

}  // namespace talmeth::search
