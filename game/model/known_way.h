#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/model/lock_puzzle.h"

namespace talmeth {

// A lock's grid as text, the cursor left out: equal for locks of the same
// grid, to look them up by.
std::string GridKey(const LockPuzzle& lock);

// The shift that takes back a shift of the same line.
LockPuzzle::Direction Opposite(LockPuzzle::Direction d);

// Plays the steps on a copy of the lock, each followed by the cascade, and
// answers every lock passed through: the lock itself first, the last step's
// result last. A step on a line the lock no longer has changes nothing.
std::vector<LockPuzzle> LocksOnWay(const LockPuzzle& start, const LockPuzzle::Trail& way);

// The way from a generated lock to the key it was grown from: the shifts that
// built it taken back, the last first. Steps that change nothing and detours
// that come back to a lock passed before are left out, so no lock is on the
// way twice. No way when the steps do not lead from start to key, which only
// a broken generator could make.
std::optional<LockPuzzle::Trail> OpeningWay(const LockPuzzle& start, const LockPuzzle& key,
                                            const LockPuzzle::Trail& built);

// The steps as the same way, shortened as OpeningWay shortens it; no way when
// they do not lead from start to key.
std::optional<LockPuzzle::Trail> CheckedWay(const LockPuzzle& start, const LockPuzzle& key,
                                            const LockPuzzle::Trail& steps);

}  // namespace talmeth
