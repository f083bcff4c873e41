#pragma once

#include <vector>

#include "game/model/gate_play.h"
#include "game/model/lock_puzzle.h"
#include "game/tile_tween.h"

namespace talmeth {

// What moves on the puzzle screen's lock, on the screen's own clock: one
// phase at a time with its timers, the glyphs a cascade removed leaving
// beside it, and the cursor's shake. It changes no lock: the screen asks the
// run what a move did, and this shows it.
class LockAnimation {
 public:
  enum class Phase {
    // The lock stands; the player's buttons act.
    Idle,
    // A shift is shown; the lock itself changes when it ends.
    Shifting,
    // The lock is open, and the cascade that opened it still plays out, so
    // that the key is seen whole and still before the sweep.
    Opening,
    // The open lock is swept away step by step before the next gate.
    Sweeping,
  };

  // A glyph that a shift's cascade removed, drawn leaving its cell above the
  // lock that is already without it: out of a column it rises, out of a row
  // it slides left, fading as it goes.
  struct LeavingGlyph {
    float x = 0;
    float y = 0;
    int glyph = 0;
    bool column = false;
    // Screen time at which it starts to leave; the turns of a cascade leave
    // one after the other.
    double start_time = 0;
  };

  // What one step of an open lock came to.
  struct Opened {
    // The sweep began in this step.
    bool began = false;
    // The sweep is over: the gate may go.
    bool swept = false;
  };

  static constexpr double kShiftMs = 150;
  // How long the glyphs of one turn of a cascade take to leave.
  static constexpr double kLeavingMs = 200;
  static constexpr double kSweepStepMs = 150;
  static constexpr float kBumpMs = 150;
  // An open lock without glyphs still shows UNLOCKED for as many sweep steps
  // as the smallest non-empty key takes to sweep away.
  static constexpr int kEmptySweepSteps = 3;
  // An opened lock stands whole and still this long at the start of its
  // sweep, or for the whole sweep where that is shorter, before it leaves.
  static constexpr double kOpenSeenMs = 300;
  // Less time than this left of the sweep after that, and the lock does not
  // move at all: it is there until the next gate takes its place.
  static constexpr double kSweepMotionMinMs = 100;

  // The lock laid out, standing still.
  explicit LockAnimation(const LockPuzzle& lock);

  Phase phase() const { return phase_; }
  // Screen time in milliseconds: all the time the screen has been given.
  double time() const { return time_; }
  const std::vector<Tile>& tiles() const { return tiles_; }
  // Removed glyphs that have not finished leaving, or not yet begun to.
  const std::vector<LeavingGlyph>& leaving() const { return leaving_; }
  // No shift is shown and no glyph is still leaving: what the lock has
  // become is what the player sees.
  bool at_rest() const { return phase_ != Phase::Shifting && leaving_.empty(); }
  // The cursor shakes after a refused shift, for a little over kBumpMs.
  bool shaking() const { return shaking_; }
  float shake_ms() const { return shake_ms_; }

  // Moves the clock on; the glyphs that have left are forgotten.
  void Tick(unsigned int elapsed_ms);
  // Lays the lock out afresh, one still, opaque tile per cell: after a
  // finished shift, and whenever the lock is put back.
  void InitTiles(const LockPuzzle& lock);
  // The lock was put back (undo, redo, reset): what the last cascade
  // removed is on it again.
  void Restored(const LockPuzzle& lock);
  // The next gate's lock takes the place of the open one.
  void NextGate(const LockPuzzle& lock);

  // Shows the shift of the cursor's line of the lock this way.
  void StartShift(const LockPuzzle& lock, LockPuzzle::Direction direction);
  LockPuzzle::Direction shift_direction() const { return shift_direction_; }
  // Runs the shift on; true once it has run its length, the phase idle
  // again and the shift the screen's to make.
  bool AdvanceShift(unsigned int elapsed_ms);
  // The shift has been made: the cascade's glyphs leave, over the lock laid
  // out as it is now.
  void Shifted(const LockPuzzle& now, const GatePlay::Shifted& shifted);

  // A refused shift: the cursor shakes.
  void Bump();
  void AdvanceShake(unsigned int elapsed_ms);

  // One step of an open lock: its cascade plays out unless the key is
  // empty, then the sweep runs, over the lock as it stands.
  Opened AdvanceOpen(const LockPuzzle& lock, bool key_empty);

 private:
  void Leave(const LockPuzzle& before, const LockPuzzle::Cascade& cascade);
  void ForgetLeft();
  static int SweepSteps(const LockPuzzle& lock);
  void ShowSweep(const LockPuzzle& lock);

  Phase phase_ = Phase::Idle;
  // Screen time is kept in double so that long sessions keep millisecond
  // resolution: in float, adding a frame's milliseconds stops changing the
  // sum after a few days and the sweep would never end.
  double time_ = 0;
  std::vector<Tile> tiles_;
  std::vector<LeavingGlyph> leaving_;
  LockPuzzle::Direction shift_direction_ = LockPuzzle::Direction::Up;
  // Whole milliseconds are summed, not fractions of the shift, so that any
  // split of 150 ms into steps completes the shift exactly on time.
  double shift_elapsed_ms_ = 0;
  // The sweep's steps, and when the last one began: that carries over from
  // gate to gate.
  int sweep_step_ = 0;
  double last_step_time_ = 0;
  // When this gate's sweep began, and how many of its steps have been shown
  // leaving.
  double sweep_start_ = 0;
  int shown_sweep_steps_ = 0;
  bool shaking_ = false;
  float shake_ms_ = 0;
};

}  // namespace talmeth
