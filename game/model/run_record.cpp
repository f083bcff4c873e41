/*
 * Writes a run in play as one line of text, reads such a line back, and plays what it read on a
 * fresh run. ReadRunRecord refuses the whole text if the seed or one gate's moves cannot be read,
 * so no half-read record reaches Replay. Replay goes through RunPlay, which records the moves
 * again as they are made.
 */
#include "game/model/run_record.h"

#include "game/model/run_play.h"

namespace talmeth {

namespace {

constexpr char kGateMark = '|';

}  // namespace

void RunRecord::Add(const int gate, const Move& move) {
  if (gate < 0) {
    return;
  }
  // Gates skipped on the way get empty move lists, so that a gate's place in the list stays its
  // number.
  if (gates.size() <= static_cast<std::size_t>(gate)) {
    gates.resize(static_cast<std::size_t>(gate) + 1);
  }
  gates[static_cast<std::size_t>(gate)].push_back(move);
}

std::string ToString(const RunRecord& record) {
  std::string text = std::to_string(record.seed);
  for (const std::vector<Move>& moves : record.gates) {
    text += kGateMark + ToString(moves);
  }
  return text;
}

std::optional<RunRecord> ReadRunRecord(const std::string_view text) {
  const std::size_t first = text.find(kGateMark);
  const std::string_view seed = text.substr(0, first);
  // Ten digits at most, and none past the largest seed.
  constexpr std::size_t kSeedDigits = 10;
  // The length is tested before std::stoull runs, since a longer text could make it throw; ten
  // digits fit its 64 bits, and 4294967296 is then refused as too large.
  if (seed.empty() || seed.size() > kSeedDigits ||
      seed.find_first_not_of("0123456789") != std::string_view::npos ||
      std::stoull(std::string(seed)) > UINT32_MAX) {
    return std::nullopt;
  }
  RunRecord record;
  record.seed = static_cast<std::uint32_t>(std::stoull(std::string(seed)));
  // Each mark opens a gate. In "2069|U0 L1 U0|r U1 undo" the marks are at 4 and 13, so the first
  // gate's text is the 8 characters from 5. A seed without a mark gives a record with no gates.
  for (std::size_t at = first; at != std::string_view::npos;) {
    const std::size_t next = text.find(kGateMark, at + 1);
    const std::string_view gate = text.substr(
        at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    MovesReading moves = ReadMoves(gate);
    if (!moves.moves) {
      return std::nullopt;
    }
    record.gates.push_back(std::move(*moves.moves));
    at = next;
  }
  return record;
}

bool Replay(const RunRecord& record, RunPlay& run) {
  for (std::size_t gate = 0; gate < record.gates.size(); ++gate) {
    if (static_cast<int>(gate) != run.gate() || run.finished()) {
      return false;
    }
    for (const Move& move : record.gates[gate]) {
      // A hint's search is not run again: what it said is not kept, only
      // that it was asked, which the tally counts.
      if (!run.Apply(move, 0).done) {
        return false;
      }
    }
    // The last gate is left in play even when its moves open it, since passing it is not in the
    // record.
    if (gate + 1 < record.gates.size() && (!run.play().open() || !run.PassGate())) {
      return false;
    }
  }
  return true;
}

}  // namespace talmeth
