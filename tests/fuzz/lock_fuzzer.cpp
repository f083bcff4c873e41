// Fuzzes the lock's two text forms. One input is a grid text and a move
// string: byte 0 gives the length of the grid text, which follows it; the
// rest is the move string.
//
// Checked for every input:
// - FromString agrees with an independent reading of the grid text: a lock
//   exactly when the rows have one length, with the same glyphs;
// - what ToString writes, FromString reads back to the same grid;
// - after any move string the lock keeps its invariants and is at rest;
// - playing the moves as one string or byte by byte gives the same lock.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/lock_puzzle.h"

namespace {

using talmeth::LockPuzzle;

[[noreturn]] void Fail(const char* what, const LockPuzzle& lock) {
  std::fprintf(stderr, "lock fuzzer: %s (lock \"%s\", %dx%d, cursor %d,%d)\n", what,
               lock.ToString().c_str(), lock.width(), lock.height(), lock.cursor_x(),
               lock.cursor_y());
  std::abort();
}

// The grid text read the plain way: rows of letters split by slashes, empty
// rows skipped, top row first. No lock when two rows differ in length.
std::optional<LockPuzzle::Grid> ReadGrid(std::string_view text) {
  LockPuzzle::Grid top_first;
  LockPuzzle::Row row;
  const auto complete_row = [&top_first, &row]() {
    if (!row.empty()) {
      top_first.push_back(row);
      row.clear();
    }
  };
  for (const char byte : text) {
    if (byte >= 'A' && byte <= 'Z') {
      row.push_back(byte - 'A' + 1);
    } else if (byte >= 'a' && byte <= 'z') {
      row.push_back(byte - 'a' + 1);
    } else if (byte == '/') {
      complete_row();
    }
  }
  complete_row();
  for (std::size_t y = 1; y < top_first.size(); ++y) {
    if (top_first[y].size() != top_first[y - 1].size()) {
      return std::nullopt;
    }
  }
  return LockPuzzle::Grid(top_first.rbegin(), top_first.rend());
}

void CheckInvariants(const LockPuzzle& lock) {
  if (static_cast<int>(lock.grid().size()) != lock.height()) {
    Fail("height is not the number of rows", lock);
  }
  for (const LockPuzzle::Row& row : lock.grid()) {
    if (static_cast<int>(row.size()) != lock.width()) {
      Fail("a row is not width long", lock);
    }
  }
  if ((lock.width() == 0) != (lock.height() == 0)) {
    Fail("only one of width and height is 0", lock);
  }
  if (lock.height() > 0 && (lock.cursor_x() < 0 || lock.cursor_x() >= lock.width() ||
                            lock.cursor_y() < 0 || lock.cursor_y() >= lock.height())) {
    Fail("the cursor is outside a non-empty grid", lock);
  }
}

void CheckAtRest(const LockPuzzle& lock) {
  if (!lock.MatchedRows().empty() || !lock.MatchedColumns().empty()) {
    Fail("a matched line is left after the moves", lock);
  }
}

void CheckRoundTrip(const LockPuzzle& lock) {
  const std::string written = lock.ToString();
  const std::optional<LockPuzzle> read = LockPuzzle::FromString(written);
  if (!read) {
    Fail("FromString rejects what ToString wrote", lock);
  }
  if (!read->SameGrid(lock) || read->width() != lock.width() || read->height() != lock.height()) {
    Fail("FromString(ToString()) gives another grid", lock);
  }
  if (read->cursor_x() != 0 || read->cursor_y() != 0) {
    Fail("a lock read from text has its cursor away from (0, 0)", *read);
  }
  if (lock.width() > 0) {
    const std::string cursor =
        ":" + std::to_string(lock.cursor_x()) + "," + std::to_string(lock.cursor_y());
    if (written.size() < cursor.size() ||
        written.compare(written.size() - cursor.size(), cursor.size(), cursor) != 0) {
      Fail("ToString does not end with the cursor", lock);
    }
  } else if (!written.empty()) {
    Fail("the empty lock is not written as the empty text", lock);
  }
}

bool SameLock(const LockPuzzle& a, const LockPuzzle& b) {
  return a.SameGrid(b) && a.width() == b.width() && a.height() == b.height() &&
         a.cursor_x() == b.cursor_x() && a.cursor_y() == b.cursor_y();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t text_size = std::min<std::size_t>(data[0], size - 1);
  const std::string_view text = input.substr(1, text_size);
  const std::string_view moves = input.substr(1 + text_size);

  const std::optional<LockPuzzle> lock = LockPuzzle::FromString(text);
  const std::optional<LockPuzzle::Grid> expected = ReadGrid(text);
  if (lock.has_value() != expected.has_value()) {
    Fail(lock ? "FromString accepts rows of unequal length" : "FromString rejects a valid text",
         lock.value_or(LockPuzzle()));
  }
  if (!lock) {
    return 0;
  }
  if (lock->grid() != *expected) {
    Fail("FromString reads other glyphs than the text holds", *lock);
  }
  CheckInvariants(*lock);
  CheckRoundTrip(*lock);

  LockPuzzle played = *lock;
  played.ApplyMoves(moves);
  CheckInvariants(played);
  CheckRoundTrip(played);
  if (!moves.empty()) {
    CheckAtRest(played);
  }

  LockPuzzle stepped = *lock;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    stepped.ApplyMoves(moves.substr(i, 1));
  }
  if (!SameLock(played, stepped)) {
    Fail("the moves played byte by byte end elsewhere", stepped);
  }
  return 0;
}
