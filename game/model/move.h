#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/lock_puzzle.h"

namespace talmeth {

// What a player can do on a gate, as a value, so that the screens, the
// tools and the tests hand the play the same moves and can write them down
// and read them back. The text form, one word a move:
//   U3  D0  L2  R1   shift the named line: a column up or down, a row left
//                    or right (the cursor goes to that line first)
//   U  D  L  R       shift the cursor's own line
//   u  d  l  r       move the cursor one cell, wrapping
//   @2,1             put the cursor on column 2, row 1 (row 0 the bottom)
//   undo  redo  reset  hint
// Moves of a line are written one after another, a space between.
struct Move {
  enum class Kind { ShiftLine, Shift, Cursor, Place, Undo, Redo, Reset, Hint };

  Kind kind = Kind::Hint;
  LockPuzzle::Direction direction = LockPuzzle::Direction::Up;
  // ShiftLine: the line. Place: the column and row.
  int index = 0;
  int x = 0;
  int y = 0;

  static Move ShiftLine(const LockPuzzle::Step& step) {
    return {Kind::ShiftLine, step.direction, step.index, 0, 0};
  }
  static Move Shift(const LockPuzzle::Direction d) { return {Kind::Shift, d, 0, 0, 0}; }
  static Move Cursor(const LockPuzzle::Direction d) { return {Kind::Cursor, d, 0, 0, 0}; }
  static Move Place(const int x, const int y) {
    return {Kind::Place, LockPuzzle::Direction::Up, 0, x, y};
  }
  static Move Of(const Kind kind) { return {kind, LockPuzzle::Direction::Up, 0, 0, 0}; }

  bool operator==(const Move& other) const;
  bool operator!=(const Move& other) const { return !(*this == other); }
};

std::string ToString(const Move& move);
std::string ToString(const std::vector<Move>& moves);

// The move a word writes, or why it writes none.
struct MoveReading {
  std::optional<Move> move;
  std::string error;
};
MoveReading ReadMove(std::string_view word);

// The moves of a line, words parted by runs of spaces; or the first word
// that is no move, and why.
struct MovesReading {
  std::optional<std::vector<Move>> moves;
  std::string error;
};
MovesReading ReadMoves(std::string_view line);

// A line's or a gate's number: plain decimal, leading zeros fine; a number
// past any lock stands for one no lock has, rather than overflow.
std::optional<int> ReadNumber(std::string_view text);
// Text as it can stand in a one-line message: bytes that are not printable
// are written as \xNN.
std::string Printable(std::string_view text);

// The shifts of a way as moves of their lines.
std::vector<Move> MovesOf(const LockPuzzle::Trail& way);

// The moves by which a player with only the cursor's moves and the shift of
// its line makes a move of a named line: the cursor along the lock to that
// line, the shorter way round, then the shift. Other moves are as they are.
std::vector<Move> ByCursor(const LockPuzzle& lock, const Move& move);

}  // namespace talmeth
