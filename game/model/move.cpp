/*
 * Turns moves into words and words into moves, and rewrites the shift of a named line as cursor
 * steps and a plain shift. ReadMoves splits a line at spaces and hands each word to ReadMove,
 * which leaves places to ReadPlace and numbers to ReadNumber. Reading checks the form alone, so a
 * line number too large for a lock still gives a move. A word that fails gives no move but a
 * message, and a word quoted there goes through Printable first.
 */
#include "game/model/move.h"

#include <algorithm>
#include <array>
#include <utility>

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;

// The letters stand in the order of Direction's values, 0 to 3. Letter indexes by direction and
// ReadMove casts a found position back, so the enum and both strings must change together.
constexpr std::string_view kShiftLetters = "UDLR";
constexpr std::string_view kCursorLetters = "udlr";
// Past any lock's side: larger numbers stand for it, a line no lock has,
// rather than overflow.
constexpr int kPastAnyLock = 1000000;

constexpr std::array<std::pair<Move::Kind, std::string_view>, 4> kWords = {{
    {Move::Kind::Undo, "undo"},
    {Move::Kind::Redo, "redo"},
    {Move::Kind::Reset, "reset"},
    {Move::Kind::Hint, "hint"},
}};

char Letter(const std::string_view letters, const Direction d) {
  return letters[static_cast<std::size_t>(d)];
}

std::string Shown(const std::string_view word) { return "\"" + Printable(word) + "\""; }

MoveReading ReadPlace(const std::string_view word) {
  const std::size_t comma = word.find(',');
  // For "@2,1" the comma is at 2, so x is read from one character and y from the rest. Without a
  // comma the count runs past the end, which substr allows, and y is then refused.
  const std::optional<int> x = ReadNumber(word.substr(1, comma - 1));
  const std::optional<int> y =
      comma == std::string_view::npos ? std::nullopt : ReadNumber(word.substr(comma + 1));
  if (!x || !y) {
    return {std::nullopt, Shown(word) + ": @ takes a column and a row, as @2,1"};
  }
  return {Move::Place(*x, *y), ""};
}

}  // namespace

std::optional<int> ReadNumber(const std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // Capping at each digit keeps the next product small, at most 10,000,009, however long the
    // text is. "1234567" gives 1000000.
    value = std::min(value * 10 + (c - '0'), kPastAnyLock);
  }
  return value;
}

std::string Printable(const std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string printable;
  for (const char c : text) {
    if (c >= ' ' && c <= '~') {
      printable += c;
    } else {
      // char may be signed, and a negative value would index outside kHex. A newline, byte 10,
      // comes out as \x0A.
      const auto byte = static_cast<unsigned char>(c);
      printable += "\\x";
      printable += kHex[byte >> 4];
      printable += kHex[byte & 0xF];
    }
  }
  return printable;
}

// Compares just the fields that the kind uses, so two Shift moves in one direction are equal even
// if their index differs.
bool Move::operator==(const Move& other) const {
  if (kind != other.kind) {
    return false;
  }
  switch (kind) {
    case Kind::ShiftLine:
      return direction == other.direction && index == other.index;
    case Kind::Shift:
    case Kind::Cursor:
      return direction == other.direction;
    case Kind::Place:
      return x == other.x && y == other.y;
    case Kind::Undo:
    case Kind::Redo:
    case Kind::Reset:
    case Kind::Hint:
      break;
  }
  return true;
}

std::string ToString(const Move& move) {
  switch (move.kind) {
    case Move::Kind::ShiftLine:
      return Letter(kShiftLetters, move.direction) + std::to_string(move.index);
    case Move::Kind::Shift:
      return std::string(1, Letter(kShiftLetters, move.direction));
    case Move::Kind::Cursor:
      return std::string(1, Letter(kCursorLetters, move.direction));
    case Move::Kind::Place:
      return "@" + std::to_string(move.x) + "," + std::to_string(move.y);
    case Move::Kind::Undo:
    case Move::Kind::Redo:
    case Move::Kind::Reset:
    case Move::Kind::Hint:
      break;
  }
  for (const auto& [kind, word] : kWords) {
    if (kind == move.kind) {
      return std::string(word);
    }
  }
  return "";
}

std::string ToString(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& move : moves) {
    text += (text.empty() ? "" : " ") + ToString(move);
  }
  return text;
}

MoveReading ReadMove(const std::string_view word) {
  if (word.empty()) {
    return {std::nullopt, "an empty word is no move"};
  }
  for (const auto& [kind, name] : kWords) {
    if (word == name) {
      return {Move::Of(kind), ""};
    }
  }
  if (word.front() == '@') {
    return ReadPlace(word);
  }
  const std::size_t shift = kShiftLetters.find(word.front());
  if (shift != std::string_view::npos) {
    const auto d = static_cast<Direction>(shift);
    if (word.size() == 1) {
      return {Move::Shift(d), ""};
    }
    if (const std::optional<int> index = ReadNumber(word.substr(1))) {
      return {Move::ShiftLine({d, *index}), ""};
    }
    return {std::nullopt, Shown(word) + ": U, D, L or R takes a line number, or none"};
  }
  const std::size_t cursor = kCursorLetters.find(word.front());
  // Cursor letters take no number, so "u3" falls through to the general refusal.
  if (cursor != std::string_view::npos && word.size() == 1) {
    return {Move::Cursor(static_cast<Direction>(cursor)), ""};
  }
  return {std::nullopt, Shown(word) + " is no move (U3, U, u, @2,1, undo, redo, reset or hint)"};
}

MovesReading ReadMoves(const std::string_view line) {
  std::vector<Move> moves;
  std::size_t begin = 0;
  while (begin < line.size()) {
    // With no further space, find gives npos and min turns it into the end of the line. begin then
    // passes the end and stops the loop.
    const std::size_t end = std::min(line.find(' ', begin), line.size());
    const std::string_view word = line.substr(begin, end - begin);
    begin = end + 1;
    // Runs of spaces yield empty words, skipped here; a line of spaces alone gives an empty list,
    // not an error.
    if (word.empty()) {
      continue;
    }
    MoveReading reading = ReadMove(word);
    if (!reading.move) {
      // The first bad word discards the moves already read, so a line is taken whole or not at
      // all.
      return {std::nullopt, std::move(reading.error)};
    }
    moves.push_back(*reading.move);
  }
  return {std::move(moves), ""};
}

std::vector<Move> MovesOf(const LockPuzzle::Trail& way) {
  std::vector<Move> moves;
  moves.reserve(way.size());
  for (const LockPuzzle::Step& step : way) {
    moves.push_back(Move::ShiftLine(step));
  }
  return moves;
}

std::vector<Move> ByCursor(const LockPuzzle& lock, const Move& move) {
  if (move.kind != Move::Kind::ShiftLine) {
    return {move};
  }
  const bool vertical = LockPuzzle::Vertical(move.direction);
  const int lines = vertical ? lock.width() : lock.height();
  const int at = vertical ? lock.cursor_x() : lock.cursor_y();
  // A line the lock has not is for the play to refuse.
  if (move.index < 0 || move.index >= lines) {
    return {move};
  }
  const int ahead = (move.index - at + lines) % lines;
  const bool forward = ahead <= lines - ahead;
  // These match LockPuzzle::Move, where Right and Up raise the cursor's index.
  const Direction toward = vertical ? (forward ? Direction::Right : Direction::Left)
                                    : (forward ? Direction::Up : Direction::Down);
  std::vector<Move> moves(static_cast<std::size_t>(forward ? ahead : lines - ahead),
                          Move::Cursor(toward));
  moves.push_back(Move::Shift(move.direction));
  return moves;
}

}  // namespace talmeth
