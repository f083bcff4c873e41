#include "game/model/run_play.h"

#include <algorithm>

namespace talmeth {

RunPlay::RunPlay(const GameState& run) : run_(run), record_{run.seed(), {}} { LoadGate(); }

int RunPlay::gate_count() const {
  return static_cast<int>(std::min(run_.puzzles.size(), run_.solutions.size()));
}

// A hand-made run may give no way for a gate: the play then finds its own.
void RunPlay::LoadGate() {
  if (finished()) {
    return;
  }
  // The record's last gate is the gate in play, with no moves yet.
  record_.gates.resize(static_cast<std::size_t>(gate_) + 1);
  const auto gate = static_cast<std::size_t>(gate_);
  play_ = GatePlay(run_.puzzles[gate], run_.solutions[gate],
                   gate < run_.ways.size() ? run_.ways[gate] : LockPuzzle::Trail());
  name_ = run_.GetName(gate_);
}

GatePlay::Outcome RunPlay::Apply(const Move& move, const int hint_states) {
  GatePlay::Outcome outcome = play_.Apply(move, hint_states);
  // A hint asked counts in the tally, whatever it answers.
  if (outcome.done && !finished()) {
    record_.Add(gate_, move);
    ++moves_made_;
  }
  return outcome;
}

GatePlay::Hint RunPlay::ContinueHint(const int states) { return play_.ContinueHint(states); }

bool RunPlay::Think(const int states) { return play_.Think(states); }

bool RunPlay::PassGate() {
  if (finished()) {
    return false;
  }
  tally_.Add(play_);
  ++gate_;
  LoadGate();
  return !finished();
}

}  // namespace talmeth
