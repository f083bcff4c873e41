#include "game/puzzle_screen.h"

#include <iterator>
#include <optional>
#include <string>

#include "framework/announcer.h"
#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/motion.h"
#include "framework/session_store.h"
#include "game/board_help.h"
#include "game/hint_marks.h"
#include "game/key_panel.h"
#include "game/lock_board.h"
#include "game/model/hint_search.h"
#include "game/music.h"
#include "game/page_buttons.h"
#include "game/progress_column.h"
#include "game/puzzle_layout.h"
#include "game/spoken_words.h"
#include "game/status_display.h"
#include "game/trove_screen.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using Button = Input::Button;
using Phase = LockAnimation::Phase;

using namespace layout;

// The gate that teaches: it names the controls and the rule of clearing.
constexpr int kControlsGate = 0;

const char* const kSlideSample = "slide.wav";
const char* const kBumpSample = "bump.wav";
const char* const kClearSample = "clear.wav";
const char* const kResetSample = "reset.wav";

constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};
constexpr Button kDirectionButtons[] = {Button::Up, Button::Down, Button::Left, Button::Right};

// Only one direction acts per step, the first pressed in the order Up, Down,
// Left, Right.
std::optional<Direction> FirstPressedDirection(const Input& input) {
  for (std::size_t i = 0; i < std::size(kDirectionButtons); ++i) {
    if (input.pressed(kDirectionButtons[i])) {
      return kDirections[i];
    }
  }
  return std::nullopt;
}

// A record of another run, or one whose moves do not fit this run, brings
// back nothing: the run starts afresh.
RunPlay Resumed(const GameState& state, const RunRecord& record) {
  RunPlay resumed(state);
  if (record.seed == state.seed() && Replay(record, resumed)) {
    return resumed;
  }
  return RunPlay(state);
}

}  // namespace

PuzzleScreen::PuzzleScreen(const GameState& state) : PuzzleScreen(state, RunRecord{}) {}

PuzzleScreen::PuzzleScreen(const GameState& state, const RunRecord& resumed)
    : backdrop_("terminal.png"),
      text_("magnetic.png", kFontWidth, kFontHeight),
      glyphs_("glyphs.png", kGlyphColumns, kCellSize, kCellSize),
      messages_("messages.png", kMessageColumns, kMessageWidth, kMessageHeight),
      run_(Resumed(state, resumed)),
      animation_(run_.play().lock()),
      kept_moves_(run_.moves_made()),
      kept_gate_(run_.gate()) {}

std::unique_ptr<Screen> PuzzleScreen::next_screen() const {
  RunTally tally = run_.tally();
  tally.play_ms = animation_.time();
  return std::make_unique<TroveScreen>(tally);
}

std::string PuzzleScreen::get_music_track() const { return kMusicTrack; }

bool PuzzleScreen::update(const Input& input, Audio& audio, unsigned int elapsed_ms) {
  if (run_.finished()) {
    return false;
  }
  const bool going_on = Step(input, audio, elapsed_ms);
  // The page's Shift button stays lit while the shift waits latched.
  PageButtons::ShowLatched(Button::L, latched_);
  // The status tells what the lock has come to, once it has: not while the
  // cascade that made it so is still playing out.
  if (animation_.at_rest()) {
    stuck_shown_ = run_.play().stuck();
  }
  if (!run_.finished()) {
    Announce();
  }
  KeepRun();
  return going_on;
}

void PuzzleScreen::KeepRun() {
  if (run_.finished()) {
    SessionStore::Remove(kKeptRun);
  } else if (run_.moves_made() != kept_moves_ || gate() != kept_gate_) {
    SessionStore::Save(kKeptRun, ToString(run_.record()));
  }
  kept_moves_ = run_.moves_made();
  kept_gate_ = gate();
}

bool PuzzleScreen::open_shown() const {
  return animation_.phase() == Phase::Sweeping || (open() && animation_.at_rest());
}

// The hint is told once it says which way, as the status shows it.
void PuzzleScreen::Announce() {
  std::string shown_gate = SpokenGate(gate(), run_.name());
  std::string status = SpokenStatus(open_shown(), stuck_shown_);
  std::string hint = hint_.stage == ShownHint::Stage::Direction || hint_.points_back()
                         ? SpokenHint(hint_.answer, puzzle().height())
                         : "";
  std::string told;
  const auto tell = [&told](std::string& last, std::string& now, const bool again) {
    if (now != last || again) {
      told += (told.empty() || now.empty() ? "" : " ") + now;
    }
    last = std::move(now);
  };
  const bool new_gate = shown_gate != spoken_gate_;
  tell(spoken_gate_, shown_gate, false);
  tell(spoken_status_, status, new_gate);
  tell(spoken_hint_, hint, false);
  if (!told.empty()) {
    Announcer::Say(told);
  }
}

bool PuzzleScreen::Step(const Input& input, Audio& audio, unsigned int elapsed_ms) {
  animation_.Tick(elapsed_ms);
  armed_ = input.held(Button::A);
  FollowPointer(input);
  mouse_controls_.Follow(input);
  if (gate() == kControlsGate || run_.play().stuck() || hint_.asked()) {
    controls_ = Controls::Of(input);
  }
  if (shifting()) {
    if (animation_.AdvanceShift(elapsed_ms)) {
      FinishShift();
    }
    return true;
  }
  animation_.AdvanceShake(elapsed_ms);
  if (open()) {
    return Open(audio);
  }
  if (hint_.thinking()) {
    ThinkOnHint();
  } else {
    // While the player looks at the gate, its way is made short, a slice a
    // frame, so that the first hint seldom has to wait for it.
    run_.Think(kHintStatesPerSlice);
  }
  HandleButtons(input, audio);
  return true;
}

// The shift shown is made on the lock at its end. A reset during the shift
// may have brought back a lock without glyphs; there is nothing to shift
// then.
void PuzzleScreen::FinishShift() {
  if (puzzle().empty()) {
    animation_.InitTiles(puzzle());
    return;
  }
  const GatePlay::Outcome outcome = run_.Apply(Move::Shift(animation_.shift_direction()));
  animation_.Shifted(puzzle(), outcome.shifted);
}

bool PuzzleScreen::Open(Audio& audio) {
  const LockAnimation::Opened opened = animation_.AdvanceOpen(puzzle(), run_.play().key().empty());
  if (opened.began) {
    audio.play_sample(kClearSample);
  }
  return opened.swept ? PassGate() : true;
}

bool PuzzleScreen::PassGate() {
  if (!run_.PassGate()) {
    return false;
  }
  latched_ = false;
  ForgetHint();
  animation_.NextGate(puzzle());
  return true;
}

// The gesture follows every press, move and release, so that it knows what
// is down; what it makes of them counts only when the screen takes buttons.
void PuzzleScreen::FollowPointer(const Input& input) {
  using Kind = Input::Pointer::Kind;
  pointer_action_ = {};
  for (const Input::Pointer& pointer : input.pointer_events()) {
    PointerGesture::Action action;
    switch (pointer.kind) {
      case Kind::Press:
        action = gesture_.Press(pointer.id, pointer.x, pointer.y, LockArea());
        break;
      case Kind::Move:
        action = gesture_.Move(pointer.id, pointer.x, pointer.y);
        break;
      case Kind::Release:
        action = gesture_.Release(pointer.id, pointer.x, pointer.y);
        break;
      case Kind::Cancel:
        gesture_.Cancel();
        break;
    }
    if (action.kind != PointerGesture::Action::Kind::None) {
      pointer_action_ = action;
    }
  }
}

PointerGesture::Area PuzzleScreen::LockArea() const {
  return {kLockLeft, kLockBottomRow + kCellSize, kCellSize, puzzle().width(), puzzle().height()};
}

// The lock may have lost the cell since the press.
void PuzzleScreen::HandlePointer(Audio& audio) {
  const PointerGesture::Action action = pointer_action_;
  if (action.kind == PointerGesture::Action::Kind::None ||
      !run_.Apply(Move::Place(action.x, action.y)).done) {
    return;
  }
  if (action.kind == PointerGesture::Action::Kind::Shift) {
    latched_ = false;
    ShiftOrBump(action.direction, audio);
  }
}

void PuzzleScreen::HandleButtons(const Input& input, Audio& audio) {
  // Undo takes the whole step: the lock it brings back is the one the
  // player saw before the mistake, not one already moved on from it.
  if (input.pressed(Button::B)) {
    TakeBack(Move::Kind::Undo, audio);
    return;
  }
  if (input.pressed(Button::X)) {
    TakeBack(Move::Kind::Redo, audio);
    return;
  }
  if (input.pressed(Button::Y)) {
    AskHint();
  }
  const std::optional<Direction> direction = FirstPressedDirection(input);
  // Either shoulder latches the shift for players who cannot hold one
  // button while pressing another; pressed again, it lets go.
  if (input.pressed(Button::L) || input.pressed(Button::R)) {
    latched_ = !latched_;
  }
  // A lock the player has emptied without reaching the solution has no line
  // and no cell to act on: only a reset helps.
  if (direction && !puzzle().empty()) {
    if (input.held(Button::A) || latched_) {
      latched_ = false;
      ShiftOrBump(*direction, audio);
    } else {
      run_.Apply(Move::Cursor(*direction));
    }
  }
  if (!shifting()) {
    HandlePointer(audio);
  }
  if (input.pressed(Button::Select)) {
    TakeBack(Move::Kind::Reset, audio);
  }
}

// The shift is shown first and made on the lock when it has been seen.
void PuzzleScreen::ShiftOrBump(Direction direction, Audio& audio) {
  if (!run_.play().CanShift(direction)) {
    Bump(audio);
    return;
  }
  if (!LockPuzzle::Vertical(direction)) {
    audio.play_sample(kSlideSample);
  }
  ForgetHint();
  animation_.StartShift(puzzle(), direction);
}

void PuzzleScreen::Bump(Audio& audio) {
  animation_.Bump();
  audio.play_sample(kBumpSample);
}

// A reset sounds even where it changes nothing, so that the player hears
// the press was taken; an undo or redo with nothing to take is refused. A
// reset is undone like a shift, so a mistaken press loses nothing.
void PuzzleScreen::TakeBack(const Move::Kind kind, Audio& audio) {
  if (!run_.Apply(Move::Of(kind)).done && kind != Move::Kind::Reset) {
    Bump(audio);
    return;
  }
  animation_.Restored(puzzle());
  ForgetHint();
  audio.play_sample(kResetSample);
}

void PuzzleScreen::ForgetHint() { hint_ = {}; }

// The first press names the line, the next its direction too. While the
// search thinks, a press only raises the stage: the search already takes
// its share of every frame.
void PuzzleScreen::AskHint() {
  if (hint_.asked()) {
    hint_.stage = ShownHint::Stage::Direction;
    PutCursorOnHint();
    return;
  }
  hint_.stage = ShownHint::Stage::Line;
  hint_.thinking_frames = 0;
  hint_.answer = run_.Apply(Move::Of(Move::Kind::Hint), kHintStatesPerSlice).hint;
}

void PuzzleScreen::ThinkOnHint() {
  ++hint_.thinking_frames;
  hint_.answer = run_.ContinueHint(kHintStatesPerSlice);
  PutCursorOnHint();
}

// Once the way is shown, the shift button alone follows it: the cursor goes
// to the hinted line, on the cell it stood on along the other axis.
void PuzzleScreen::PutCursorOnHint() {
  if (hint_.stage != ShownHint::Stage::Direction || !hint_.shows_line()) {
    return;
  }
  const LockPuzzle::Step step = hint_.answer.step;
  if (LockPuzzle::Vertical(step.direction)) {
    run_.Apply(Move::Place(step.index, puzzle().cursor_y()));
  } else {
    run_.Apply(Move::Place(puzzle().cursor_x(), step.index));
  }
}

void PuzzleScreen::draw(Graphics& graphics) const {
  const LockPuzzle& key = run_.play().key();
  backdrop_.draw(graphics);
  DrawKeyPanelWidening(graphics, key);
  text_.draw(graphics, run_.name(), kNameX, kNameY, Text::Alignment::Center);
  glyphs_.draw(graphics, kFirstEmblemCell + gate(), kEmblemX, kEmblemY);
  DrawProgressColumn(graphics, glyphs_, gate(), run_.gate_count());
  if (gate() == kControlsGate) {
    DrawFirstGateHelp(graphics, text_, messages_, controls_);
  }
  const bool still = Motion::Reduced();
  DrawLockBoard(graphics, glyphs_, animation_, still);
  if (!shifting()) {
    DrawHintMarks(graphics, puzzle(), hint_);
  }
  // The first gate names undo and reset among its controls already. An
  // open lock is never stuck.
  if ((stuck_shown_ || hint_.points_back()) && gate() != kControlsGate) {
    DrawStuckHelp(graphics, text_, controls_, puzzle().height());
  }
  DrawKeyPattern(graphics, glyphs_, key);
  DrawKeyGoal(graphics, messages_, key, gate());
  if (!open()) {
    DrawCursor(graphics, glyphs_, puzzle(), animation_, armed(), still);
  }
  const Status status{open_shown(), stuck_shown_, open()};
  DrawStatus(graphics, messages_, text_, status, hint_, controls_);
  mouse_controls_.Draw(graphics, text_);
}

}  // namespace talmeth
