#pragma once

#include <string>

#include "game/model/gate_play.h"
#include "game/model/run_tally.h"

namespace talmeth {

// What the screens show, in words for a screen reader: said when it
// changes, never on every frame. Rows are counted from the top and columns
// from the left, from 1, as a player counts them on the screen.

// A gate as it is shown: its number counted from 1, its name.
std::string SpokenGate(int gate, const std::string& name);
// The status under the lock.
std::string SpokenStatus(bool open, bool stuck);
// The hint's answer, on a lock of this many rows: "Shift row 3 left, 4 to
// go." Nothing while it thinks, or once the lock is open.
std::string SpokenHint(const GatePlay::Hint& hint, int rows);
// The trove's figures.
std::string SpokenTrove(const RunTally& tally);

}  // namespace talmeth
