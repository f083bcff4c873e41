#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/move.h"

namespace talmeth {

class RunPlay;

// A run in play written down as little as brings it back: the seed that
// generates its gates, and the moves made on each gate so far, the gate in
// play last. Played again on the run of that seed, the moves bring back the
// same gate and lock, and the same history for undo and redo. Its text form
// is one line: the seed, then each gate's moves after a '|':
//   "2069|U0 L1 U0|r U1 undo"
struct RunRecord {
  std::uint32_t seed = 0;
  std::vector<std::vector<Move>> gates;

  // Keeps a move made on the gate in play, the gate's number counted from
  // the first.
  void Add(int gate, const Move& move);
};

std::string ToString(const RunRecord& record);
// None for a text that is not a record: what comes from a page's storage
// may be anything.
std::optional<RunRecord> ReadRunRecord(std::string_view text);

// Plays the record's moves on a run just begun from its seed, passing each
// gate the moves open but the last; answers whether every move was made and
// every gate but the last was opened by its moves.
bool Replay(const RunRecord& record, RunPlay& run);

}  // namespace talmeth
