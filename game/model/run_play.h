#pragma once

#include <string>

#include "game/model/gate_play.h"
#include "game/model/move.h"
#include "game/model/run_generator.h"
#include "game/model/run_record.h"
#include "game/model/run_tally.h"

namespace talmeth {

// The run in play: its gates one after the other, the play of the gate in
// play, what the gates passed so far took, and the end. It knows nothing of
// time or of drawing: the screen hands it the player's moves and shows what
// it answers.
class RunPlay {
 public:
  // The first gate of the run, in play; a run without gates is over at once.
  explicit RunPlay(const GameState& run);

  int gate() const { return gate_; }
  // The gates of the run: those with both a lock and a solution.
  int gate_count() const;
  // Every gate has been passed.
  bool finished() const { return gate_ >= gate_count(); }
  // The gate in play's name, as GetName gives it.
  const std::string& name() const { return name_; }
  // The play of the gate in play; after the last gate, that of the last.
  const GatePlay& play() const { return play_; }
  // What the gates passed so far took, the gate in play not yet among them.
  const RunTally& tally() const { return tally_; }
  // The run's seed and every move made that did something, gate by gate:
  // played again on a run of that seed, they bring this one back.
  const RunRecord& record() const { return record_; }
  // How many moves the record holds.
  int moves_made() const { return moves_made_; }

  // Makes the move on the gate in play, as GatePlay::Apply does.
  GatePlay::Outcome Apply(const Move& move, int hint_states = kHintStatesPerSlice);
  // Goes on with the hint's search, as GatePlay::ContinueHint does.
  GatePlay::Hint ContinueHint(int states);
  // Works on the gate's way, as GatePlay::Think does.
  bool Think(int states);

  // Counts the gate in play into the tally and brings the next gate into
  // play; false, and the run finished, when it was the last.
  bool PassGate();

 private:
  void LoadGate();

  const GameState& run_;
  int gate_ = 0;
  std::string name_;
  GatePlay play_;
  RunTally tally_;
  RunRecord record_;
  int moves_made_ = 0;
};

}  // namespace talmeth
