#pragma once

#include "game/model/lock_puzzle.h"

namespace talmeth {

// The states the search behind LockPuzzle::Stuck (the hint's search, the
// smallest states first) may hold before it stops and answers "not stuck"
// without knowing. Ample for the locks of three by three with up to four
// glyphs: each is found stuck within some 400 states, where it is, and
// reaches any smaller key it can within some 3600. The later gates' large
// locks mostly spend it, in about 2.5 ms (bench/stuck_bench.cpp); a table of
// slots for more would double the room the search takes.
constexpr int kStuckSearchBudget = 20000;

// What LockPuzzle::Stuck answers and how it came to the answer.
struct StuckFinding {
  enum class Basis {
    // The quick rules on sizes, glyph counts and single lines decided.
    Rules,
    // The search reached the key, or went through every state without it.
    Search,
    // Nothing decided, and the search was not run to its end (nor at all on a
    // lock of more than 64 cells, larger than any gate's): "not stuck".
    Budget,
  };
  bool stuck = false;
  Basis basis = Basis::Rules;
  // The states the search held, the lock itself included; 0 without a search.
  int states = 0;
};

// LockPuzzle::Stuck with a search of at most `search_budget` states, for which
// it takes room at once; 0 leaves the answer to the quick rules alone. A basis
// other than Budget makes the answer exact: stuck exactly when the key cannot
// be reached.
StuckFinding FindStuck(const LockPuzzle& lock, const LockPuzzle& key, int search_budget);

}  // namespace talmeth
