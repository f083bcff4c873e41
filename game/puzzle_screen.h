#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/backdrop.h"
#include "framework/screen.h"
#include "framework/spritemap.h"
#include "framework/text.h"
#include "game/controls.h"
#include "game/model/gate_play.h"
#include "game/model/lock_puzzle.h"
#include "game/model/pointer_gesture.h"
#include "game/model/run_generator.h"
#include "game/model/run_tally.h"
#include "game/mouse_controls.h"
#include "game/tile_tween.h"

namespace talmeth {

// The screen on which the player opens the gates of the run, one after the
// other: it plays a copy of each gate's lock, animates shifts tile by tile,
// sweeps an open lock away and loads the next gate in place. After the last
// gate it hands over to the trove screen.
class PuzzleScreen : public Screen {
 public:
  // The tiles and their animations are the tile tween's (game/tile_tween.h).
  using PropertyAnimation = talmeth::PropertyAnimation;
  using Tile = talmeth::Tile;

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

  static constexpr double kShiftMs = 150;
  // How long the glyphs of one turn of a cascade take to leave.
  static constexpr double kLeavingMs = 200;
  static constexpr float kTileAnimationMs = talmeth::kTileAnimationMs;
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
  static constexpr std::size_t kHistoryLimit = GatePlay::kHistoryLimit;
  // Frames that the hint may think before the status says so: a search that
  // ends this soon reads as an answer at once.
  static constexpr int kQuietThinkingFrames = 4;

  // How much of the hint is shown.
  enum class HintStage {
    None,
    // The line to shift next is outlined.
    Line,
    // Its direction is shown too.
    Direction,
  };

  explicit PuzzleScreen(const GameState& state);

  bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) override;
  void draw(Graphics& graphics) const override;
  // A trove screen, whatever the state.
  std::unique_ptr<Screen> next_screen() const override;
  std::string get_music_track() const override;

  // Lays the live lock out afresh: one still, opaque tile per cell, row by
  // row from the bottom.
  void InitTiles();
  // Starts (or restarts) the animation of one property of one tile from its
  // current value, at the current screen time.
  void Animate(Tile& tile, const std::string& property, float target, float duration_ms) const;

  int gate() const { return gate_; }
  const std::string& name() const { return name_; }
  const LockPuzzle& puzzle() const { return play_.lock(); }
  const GatePlay& play() const { return play_; }
  const LockPuzzle& solution() const { return solution_; }
  const std::vector<Tile>& tiles() const { return tiles_; }
  // Removed glyphs that have not finished leaving, or not yet begun to.
  const std::vector<LeavingGlyph>& leaving() const { return leaving_; }
  // The shift button is held, or the shift is latched: a direction would
  // shift, not move.
  bool armed() const { return armed_ || latched_; }
  // L or R was pressed: the next direction shifts once, without holding.
  bool latched() const { return latched_; }
  // Where the lock's cells lie on the screen, for the mouse and fingers.
  PointerGesture::Area LockArea() const;
  bool shifting() const { return shifting_; }
  // Fraction of the running shift, from 0 to 1.
  float shift_progress() const { return static_cast<float>(shift_elapsed_ms_ / kShiftMs); }
  bool clearing() const { return clearing_; }
  int clear_step() const { return clear_step_; }
  bool bumping() const { return bumping_; }
  double time() const { return time_; }
  // The live lock has reached the gate's solution.
  bool open() const;
  // No shifts can open the live lock any more: only undo or reset help.
  bool stuck() const { return play_.stuck(); }
  // No shift is running and no glyph is still leaving: what the lock has
  // become is what the player sees.
  bool at_rest() const { return !shifting_ && leaving_.empty(); }
  // The status says NO WAY ON: the lock is stuck and has come to rest so.
  bool stuck_shown() const { return stuck_shown_; }
  // What the gates passed so far took, the gate in play not yet among them.
  const RunTally& tally() const { return tally_; }
  // How many shifts and resets undo can take back, and undos redo can.
  std::size_t undo_depth() const { return play_.undo_depth(); }
  std::size_t redo_depth() const { return play_.redo_depth(); }
  HintStage hint_stage() const { return hint_stage_; }
  // What the hint said last; Thinking while its search goes on.
  const GatePlay::Hint& hint() const { return hint_; }
  // The hint's search has gone on long enough for the status to say so.
  bool thinking_shown() const;
  // Every gate has been passed; update answers false from now on.
  bool finished() const;
  // The plates for the mouse: whether they are shown, which is held down.
  const MouseControls& mouse_controls() const { return mouse_controls_; }

 private:
  int GateCount() const;
  void LoadGate();
  // Takes the hint away: the lock it was for has changed.
  void ForgetHint();
  void EvaluateAnimations();

  void AdvanceShift(unsigned int elapsed_ms);
  void Leave(const LockPuzzle& before, const LockPuzzle::Cascade& cascade);
  void ForgetLeft();
  void AdvanceBump(unsigned int elapsed_ms);
  bool Step(const Input& input, Audio& audio, unsigned int elapsed_ms);
  bool Sweep(Audio& audio);
  int SweepSteps() const;
  void ShowSweep();
  bool PassGate();

  void FollowPointer(const Input& input);
  void HandleButtons(const Input& input, Audio& audio);
  void HandlePointer(Audio& audio);
  void ShiftOrBump(LockPuzzle::Direction direction, Audio& audio);
  void StartShift(LockPuzzle::Direction direction);
  void Bump(Audio& audio);
  void Reset(Audio& audio);
  void Undo(Audio& audio);
  void Redo(Audio& audio);
  // The lock in play has been put back: laid out afresh.
  void Restored();
  void AskHint();
  void ThinkOnHint();
  // Once the hint's direction is shown, the cursor stands on its line.
  void PutCursorOnHint();

  void DrawProgress(Graphics& graphics) const;
  void DrawControls(Graphics& graphics) const;
  void DrawRule(Graphics& graphics) const;
  void DrawStuckHelp(Graphics& graphics) const;
  void DrawStatus(Graphics& graphics) const;
  int StatusMessage() const;
  // The status in words while the hint thinks, shows how far its way goes
  // or points back: empty else.
  std::string HintStatus() const;
  // The hint says to undo or to reset.
  bool PointsBack() const;
  // The control that takes the hint's way back, under the status: empty
  // unless the hint points back.
  std::string HintKey() const;
  void DrawHint(Graphics& graphics) const;
  void DrawLock(Graphics& graphics) const;
  void DrawTiles(Graphics& graphics) const;
  void DrawLeaving(Graphics& graphics) const;
  void DrawCursor(Graphics& graphics) const;

  const GameState& state_;
  Backdrop backdrop_;
  Text text_;
  SpriteMap glyphs_;
  SpriteMap messages_;
  int gate_ = 0;
  LockPuzzle solution_;
  GatePlay play_;
  std::string name_;
  bool shifting_ = false;
  bool clearing_ = false;
  int clear_step_ = 0;
  LockPuzzle::Direction shift_direction_ = LockPuzzle::Direction::Up;
  // Whole milliseconds are summed, not fractions of the shift, so that any
  // split of 150 ms into steps completes the shift exactly on time.
  double shift_elapsed_ms_ = 0;
  // Screen time is kept in double so that long sessions keep millisecond
  // resolution: in float, adding a frame's milliseconds stops changing the
  // sum after a few days and the sweep would never end.
  double time_ = 0;
  double last_step_time_ = 0;
  // When this gate's sweep began, and how many of its steps have been shown
  // leaving.
  double sweep_start_ = 0;
  int shown_sweep_steps_ = 0;
  bool stuck_shown_ = false;
  RunTally tally_;
  bool bumping_ = false;
  float bump_time_ = 0;
  std::vector<Tile> tiles_;
  std::vector<LeavingGlyph> leaving_;
  HintStage hint_stage_ = HintStage::None;
  GatePlay::Hint hint_;
  int thinking_frames_ = 0;
  bool armed_ = false;
  bool latched_ = false;
  PointerGesture gesture_;
  // What the mouse or a finger did during this step, if anything.
  PointerGesture::Action pointer_action_;
  MouseControls mouse_controls_;
  Controls controls_ = Controls::OfKeyboard();
};

}  // namespace talmeth
