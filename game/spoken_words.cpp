/*
 * Turns game state into the English sentences a screen reader is given. PuzzleScreen::Announce
 * builds the gate, status and hint texts anew on each call and takes a changed text as its cue to
 * speak, so equal state must give equal text. Nothing is kept between calls.
 */
#include "game/spoken_words.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;

std::string DirectionWord(const Direction d) {
  switch (d) {
    case Direction::Up:
      return "up";
    case Direction::Down:
      return "down";
    case Direction::Left:
      return "left";
    case Direction::Right:
      break;
  }
  return "right";
}

std::string Counted(const int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// A time as a player says it: "4 minutes 7 seconds", whole seconds.
std::string SpokenTime(const double ms) {
  const auto seconds = static_cast<long long>(ms / 1000);
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  std::string text;
  const auto part = [&text](const long long count, const char* noun) {
    text +=
        (text.empty() ? "" : " ") + std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
  };
  if (hours > 0) {
    part(hours, "hour");
  }
  // Once hours are spoken, zero minutes are too: 3,605,000 ms gives "1 hour 0 minutes 5 seconds".
  if (hours > 0 || minutes > 0) {
    part(minutes, "minute");
  }
  // Seconds are added even at zero, so the text is never empty.
  part(seconds % 60, "second");
  return text;
}

}  // namespace

std::string SpokenGate(const int gate, const std::string& name) {
  return "Gate " + std::to_string(gate + 1) + ", " + name + ".";
}

std::string SpokenStatus(const bool open, const bool stuck) {
  if (open) {
    return "Unlocked.";
  }
  return stuck ? "No way on." : "Locked.";
}

std::string SpokenHint(const GatePlay::Hint& hint, const int rows) {
  using Kind = GatePlay::Hint::Kind;
  switch (hint.kind) {
    case Kind::Shift: {
      // Columns count from 1 at the left, rows from 1 at the top: with 3 rows, row index 0 is
      // spoken as row 3 and index 2 as row 1.
      const bool column = LockPuzzle::Vertical(hint.step.direction);
      // Row 0 of the lock is its bottom row.
      const int line = column ? hint.step.index + 1 : rows - hint.step.index;
      return "Shift " + std::string(column ? "column " : "row ") + std::to_string(line) + " " +
             DirectionWord(hint.step.direction) + ", " + std::to_string(hint.to_go) + " to go.";
    }
    case Kind::Undo:
      return "Undo " + std::to_string(hint.undos) + ".";
    case Kind::Reset:
      return "Reset.";
    // Neither gives a move to speak, so the text is empty and Announce adds nothing.
    case Kind::Thinking:
    case Kind::Open:
      break;
  }
  return "";
}

std::string SpokenTrove(const RunTally& tally) {
  return "The trove. Time " + SpokenTime(tally.play_ms) + ". " + Counted(tally.shifts, "shift") +
         ", par " + std::to_string(tally.par) + ". " + Counted(tally.undos, "undo") + ". " +
         Counted(tally.hints, "hint") + ".";
}

}  // namespace talmeth
