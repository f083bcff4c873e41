#pragma once

#include "game/model/gate_play.h"

namespace talmeth {

// The hint as the puzzle screen shows it: how much of it the player has
// asked to see, what the play answered, and how long its search has
// thought so far.
struct ShownHint {
  enum class Stage {
    None,
    // The line to shift next is outlined.
    Line,
    // Its direction is shown too.
    Direction,
  };

  // Frames that the hint may think before the status says so: a search
  // that ends this soon reads as an answer at once.
  static constexpr int kQuietThinkingFrames = 4;

  Stage stage = Stage::None;
  GatePlay::Hint answer;
  int thinking_frames = 0;

  bool asked() const { return stage != Stage::None; }
  bool thinking() const { return asked() && answer.kind == GatePlay::Hint::Kind::Thinking; }
  // The search has gone on long enough for the status to say so.
  bool thinking_shown() const { return thinking() && thinking_frames >= kQuietThinkingFrames; }
  // The hint says to undo or to reset.
  bool points_back() const {
    return asked() && (answer.kind == GatePlay::Hint::Kind::Undo ||
                       answer.kind == GatePlay::Hint::Kind::Reset);
  }
  // A line to shift is shown.
  bool shows_line() const { return asked() && answer.kind == GatePlay::Hint::Kind::Shift; }
};

}  // namespace talmeth
