#pragma once

#include <memory>
#include <string>

#include "framework/backdrop.h"
#include "framework/screen.h"
#include "framework/spritemap.h"
#include "framework/text.h"
#include "game/controls.h"
#include "game/lock_animation.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/pointer_gesture.h"
#include "game/model/run_generator.h"
#include "game/model/run_play.h"
#include "game/model/run_record.h"
#include "game/mouse_controls.h"
#include "game/shown_hint.h"
#include "game/tile_tween.h"

namespace talmeth {

// The screen on which the player opens the gates of the run, one after the
// other. It turns buttons, clicks and touches into moves, hands them to the
// run and shows what the run answers: shifts tile by tile, the glyphs a
// cascade removes, the sweep of an open lock, the next gate loaded in place.
// After the last gate it hands over to the trove screen.
class PuzzleScreen : public Screen {
 public:
  // The tiles and their animations are the tile tween's (game/tile_tween.h).
  using Tile = talmeth::Tile;
  using PropertyAnimation = talmeth::PropertyAnimation;

  explicit PuzzleScreen(const GameState& state);
  // The run brought back as the record has it, at its gate and lock with
  // their history; from the first gate where the record does not fit the
  // run.
  PuzzleScreen(const GameState& state, const RunRecord& resumed);

  // Where a page keeps the run in play for its tab, so that it comes back
  // when the browser has discarded the tab and loads it again.
  static constexpr const char* kKeptRun = "talmeth-run";

  bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) override;
  void draw(Graphics& graphics) const override;
  // A trove screen, whatever the state.
  std::unique_ptr<Screen> next_screen() const override;
  std::string get_music_track() const override;

  // The run as it stands: the gate in play and its play, the tally.
  const RunPlay& run() const { return run_; }
  // What moves on the lock, and how far.
  const LockAnimation& animation() const { return animation_; }
  // The hint as it is shown.
  const ShownHint& hint() const { return hint_; }

  // What those who play the screen from outside wait on.
  int gate() const { return run_.gate(); }
  const LockPuzzle& puzzle() const { return run_.play().lock(); }
  bool open() const { return run_.play().open(); }
  bool shifting() const { return animation_.phase() == LockAnimation::Phase::Shifting; }
  bool at_rest() const { return animation_.at_rest(); }

 private:
  bool Step(const Input& input, Audio& audio, unsigned int elapsed_ms);
  void FinishShift();
  bool Open(Audio& audio);
  bool PassGate();

  void FollowPointer(const Input& input);
  PointerGesture::Area LockArea() const;
  void HandleButtons(const Input& input, Audio& audio);
  void HandlePointer(Audio& audio);
  void ShiftOrBump(LockPuzzle::Direction direction, Audio& audio);
  void Bump(Audio& audio);
  // Undo, redo or reset: the lock in play is put back, or the move is
  // refused.
  void TakeBack(Move::Kind kind, Audio& audio);
  void AskHint();
  void ThinkOnHint();
  // Takes the hint away: the lock it was for has changed.
  void ForgetHint();
  // Once the hint's direction is shown, the cursor stands on its line.
  void PutCursorOnHint();
  // A direction would shift, not move: the shift button is held, or the
  // shift is latched.
  bool armed() const { return armed_ || latched_; }
  // UNLOCKED is shown: the lock sweeps away, or stands open at rest.
  bool open_shown() const;
  // Tells a screen reader what of the gate, its status and the hint has
  // changed since it was last told.
  void Announce();
  // Keeps the run in the page's storage for its tab after each move; gone
  // once the run is over.
  void KeepRun();

  Backdrop backdrop_;
  Text text_;
  SpriteMap glyphs_;
  SpriteMap messages_;
  RunPlay run_;
  LockAnimation animation_;
  // The status tells what the lock has come to once it has: NO WAY ON only
  // when the lock has come to rest stuck.
  bool stuck_shown_ = false;
  ShownHint hint_;
  bool armed_ = false;
  // L or R was pressed: the next direction shifts once, without holding.
  bool latched_ = false;
  PointerGesture gesture_;
  // What the mouse or a finger did during this step, if anything.
  PointerGesture::Action pointer_action_;
  MouseControls mouse_controls_;
  Controls controls_ = Controls::OfKeyboard();
  // What a screen reader was last told of the gate, the status and the hint.
  std::string spoken_gate_;
  std::string spoken_status_;
  std::string spoken_hint_;
  // The moves and the gate the page's storage holds.
  int kept_moves_ = 0;
  int kept_gate_ = 0;
};

}  // namespace talmeth
