#pragma once

#include <string>

#include "game/model/gate_play.h"

namespace talmeth {

// How a run went, for the trove: its time and what the player did to open
// the gates. The moves are counted where they are made, in each gate's play.
struct RunTally {
  // Puzzle-screen time, from the first gate shown to the last lock swept.
  double play_ms = 0;
  int shifts = 0;
  int undos = 0;
  int hints = 0;
  // The shifts of the shortest ways the game knew from the gates' start
  // locks: what the player's shifts stand against.
  int par = 0;

  // Adds what was done on one gate.
  void Add(const GatePlay& play);
};

// A time as a clock shows it: "4:07" under an hour, "1:02:03" from one on.
// Whole seconds, cut off rather than rounded, as a stopwatch reads.
std::string ClockText(double ms);

}  // namespace talmeth
