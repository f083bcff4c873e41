#include "game/puzzle_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/key_panel.h"
#include "game/model/hint_search.h"
#include "game/music.h"
#include "game/page_buttons.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"
#include "game/trove_screen.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using Button = Input::Button;

using namespace layout;

// The gate that teaches: it names the controls and the rule of clearing.
constexpr int kControlsGate = 0;

// The pointer at the current gate in the column of gates.
constexpr unsigned int kPointerColour = palette::Opaque(palette::kAqua);
// What covers the lock's glyphs under the stuck help: the board's glass.
constexpr unsigned int kGlass = palette::Opaque(palette::kInk);
// The hint's outline of a line, lit like the pointer, on a dark edge that
// keeps it apart from the glyphs; its arrowhead alike, in rows of pixels from
// its tip to its base.
constexpr unsigned int kHintOutline = palette::Opaque(palette::kAquaL);
constexpr unsigned int kHintShadow = palette::Opaque(palette::kInk);
constexpr int kArrowDepth = 6;

// Status words in the font stand centred in the status display.
constexpr int kStatusCentreX = kMessageX + kMessageWidth / 2;
constexpr int kStatusTextY = kMessageY + kMessageHeight / 2 - kFontHeight / 2;
// Under the status display, on the floor, the key of the hint's way back.
constexpr int kStatusKeyY = kMessageY + 15;

// The cursor pulses between 0.5 and 1, and a refused shift shakes it up to
// two pixels sideways.
constexpr double kPulsePeriodMs = 150;
constexpr double kPulseDepth = 0.25;
constexpr double kPulseMiddle = 0.75;
constexpr double kShakePeriodMs = 50;
constexpr double kShakePixels = 2;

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

// The hint's arrowhead stands at the foot of its line, the end that always
// meets the board's frame: left of a row, under a column. There it lies on
// the frame and the wall beyond it, outside every cell of any lock up to the
// whole board, clear of the column of gates and of the status display, and
// nothing takes it for a glyph. It is as wide as the line, on a dark edge
// that keeps it apart from the frame, and points the way of the shift: into
// the lock for Up and Right, out of it for Down and Left.
struct ArrowFoot {
  bool column;
  // The first pixel beyond the lock at the line's foot, and the step away
  // from the lock.
  int edge;
  int outward;
  // The line's first pixel across it.
  int across;
};

ArrowFoot FootOf(const LockPuzzle::Step& step, const int screen_height) {
  if (LockPuzzle::Vertical(step.direction)) {
    return {true, screen_height - kBottomMargin + kCellSize, 1, kLockLeft + step.index * kCellSize};
  }
  return {false, kLockLeft - 1, -1, screen_height - kBottomMargin - step.index * kCellSize};
}

// Rows of the arrowhead from its tip, each two pixels wider than the last,
// the tip itself two pixels wide across the middle of the line; its dark edge
// one pixel beyond them all round fills the line's width at the back.
void DrawArrowhead(Graphics& graphics, const LockPuzzle::Step& step, const int screen_height) {
  const ArrowFoot foot = FootOf(step, screen_height);
  const bool out = step.direction == Direction::Down || step.direction == Direction::Left;
  const int middle = foot.across + kCellSize / 2;
  const auto bar = [&graphics, &foot, middle](const int along, const int half,
                                              const unsigned int colour) {
    const int position = foot.edge + foot.outward * along;
    const int first = middle - half;
    const int last = middle + half;
    if (foot.column) {
      graphics.draw_rect({first, position}, {last, position + 1}, colour, true);
    } else {
      graphics.draw_rect({position, first}, {position + 1, last}, colour, true);
    }
  };
  for (int along = 0; along < kArrowDepth + 2; ++along) {
    // How far this row stands behind the tip: -1 is the edge beyond it.
    const int behind = out ? kArrowDepth - along : along - 1;
    bar(along, behind + 2, kHintShadow);
    if (behind >= 0 && behind < kArrowDepth) {
      bar(along, behind + 1, kHintOutline);
    }
  }
}

// Where a tile at cell position (x, y) stands on the screen, truncated
// towards zero as the tiles move smoothly between cells.
int ScreenX(float x) { return static_cast<int>(x * kCellSize + kLockLeft); }
int ScreenY(float y, int screen_height) {
  return static_cast<int>(static_cast<float>(screen_height - kBottomMargin) - y * kCellSize);
}

}  // namespace

PuzzleScreen::PuzzleScreen(const GameState& state)
    : state_(state),
      backdrop_("terminal.png"),
      text_("magnetic.png", kFontWidth, kFontHeight),
      glyphs_("glyphs.png", kGlyphColumns, kCellSize, kCellSize),
      messages_("messages.png", kMessageColumns, kMessageWidth, kMessageHeight) {
  LoadGate();
  InitTiles();
}

std::unique_ptr<Screen> PuzzleScreen::next_screen() const {
  RunTally tally = tally_;
  tally.play_ms = time_;
  return std::make_unique<TroveScreen>(tally);
}

std::string PuzzleScreen::get_music_track() const { return kMusicTrack; }

bool PuzzleScreen::open() const { return play_.open(); }

bool PuzzleScreen::finished() const { return gate_ >= GateCount(); }

int PuzzleScreen::GateCount() const {
  return static_cast<int>(std::min(state_.puzzles.size(), state_.solutions.size()));
}

void PuzzleScreen::LoadGate() {
  if (finished()) {
    return;
  }
  solution_ = state_.solutions[gate_];
  const auto gate = static_cast<std::size_t>(gate_);
  latched_ = false;
  play_ = GatePlay(state_.puzzles[gate], solution_,
                   gate < state_.ways.size() ? state_.ways[gate] : LockPuzzle::Trail());
  name_ = state_.GetName(gate_);
  ForgetHint();
}

void PuzzleScreen::InitTiles() { tiles_ = LaidOut(play_.lock()); }

void PuzzleScreen::Animate(Tile& tile, const std::string& property, float target,
                           float duration_ms) const {
  talmeth::Animate(tile, property, target, duration_ms, time_);
}

void PuzzleScreen::EvaluateAnimations() { talmeth::EvaluateAnimations(tiles_, time_); }

bool PuzzleScreen::update(const Input& input, Audio& audio, unsigned int elapsed_ms) {
  if (finished()) {
    return false;
  }
  const bool going_on = Step(input, audio, elapsed_ms);
  // The page's Shift button stays lit while the shift waits latched.
  PageButtons::ShowLatched(Button::L, latched_);
  // The status tells what the lock has come to, once it has: not while the
  // cascade that made it so is still playing out.
  if (at_rest()) {
    stuck_shown_ = play_.stuck();
  }
  return going_on;
}

bool PuzzleScreen::Step(const Input& input, Audio& audio, unsigned int elapsed_ms) {
  time_ += elapsed_ms;
  armed_ = input.held(Button::A);
  FollowPointer(input);
  mouse_controls_.Follow(input);
  if (gate_ == kControlsGate || play_.stuck() || hint_stage_ != HintStage::None) {
    controls_ = Controls::Of(input);
  }
  ForgetLeft();
  if (shifting_) {
    AdvanceShift(elapsed_ms);
    return true;
  }
  AdvanceBump(elapsed_ms);
  if (open()) {
    // The cascade that opened the lock plays out like any other before the
    // sweep begins, so that the key is seen whole and still. A lock that
    // opens by emptying has nothing to show still: its moment starts at once.
    if (!clearing_ && !leaving_.empty() && !solution_.empty()) {
      return true;
    }
    return Sweep(audio);
  }
  if (hint_stage_ != HintStage::None && hint_.kind == GatePlay::Hint::Kind::Thinking) {
    ThinkOnHint();
  } else {
    // While the player looks at the gate, its way is made short, a slice a
    // frame, so that the first hint seldom has to wait for it.
    play_.Think(kHintStatesPerSlice);
  }
  HandleButtons(input, audio);
  return true;
}

void PuzzleScreen::AdvanceShift(unsigned int elapsed_ms) {
  shift_elapsed_ms_ += elapsed_ms;
  if (shift_elapsed_ms_ < kShiftMs) {
    EvaluateAnimations();
    return;
  }
  shifting_ = false;
  // A reset during the shift may have brought back a lock without glyphs;
  // there is nothing to shift then.
  if (!play_.lock().empty()) {
    const GatePlay::Shifted shifted = play_.Shift(shift_direction_);
    Leave(shifted.shifted, shifted.cascade);
  }
  InitTiles();
}

// Each turn of the cascade leaves from the grid as it stood before that
// turn, once the turn before it has gone.
void PuzzleScreen::Leave(const LockPuzzle& before, const LockPuzzle::Cascade& cascade) {
  LockPuzzle grid = before;
  double start = time_;
  for (const LockPuzzle::Removal& removal : cascade) {
    for (const int index : removal.indices) {
      const int length = removal.columns ? grid.height() : grid.width();
      for (int k = 0; k < length; ++k) {
        const int x = removal.columns ? index : k;
        const int y = removal.columns ? k : index;
        leaving_.push_back({static_cast<float>(x), static_cast<float>(y), grid.GetGlyph(x, y),
                            removal.columns, start});
      }
    }
    for (auto index = removal.indices.rbegin(); index != removal.indices.rend(); ++index) {
      if (removal.columns) {
        grid.RemoveColumn(*index);
      } else {
        grid.RemoveRow(*index);
      }
    }
    start += kLeavingMs;
  }
}

void PuzzleScreen::ForgetLeft() {
  leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(),
                                [this](const LeavingGlyph& glyph) {
                                  return time_ - glyph.start_time >= kLeavingMs;
                                }),
                 leaving_.end());
}

void PuzzleScreen::AdvanceBump(unsigned int elapsed_ms) {
  if (!bumping_) {
    return;
  }
  bump_time_ += static_cast<float>(elapsed_ms);
  if (bump_time_ > kBumpMs) {
    bumping_ = false;
  }
}

bool PuzzleScreen::Sweep(Audio& audio) {
  if (!clearing_) {
    audio.play_sample(kClearSample);
    clearing_ = true;
    clear_step_ = 0;
    sweep_start_ = time_;
    shown_sweep_steps_ = 0;
  }
  ShowSweep();
  // The glyphs that opened the lock finish leaving before the gate goes, so
  // that none of them is drawn over the next lock.
  if (clear_step_ >= SweepSteps() && leaving_.empty()) {
    return PassGate();
  }
  if (time_ - last_step_time_ > kSweepStepMs) {
    ++clear_step_;
    last_step_time_ = time_;
  }
  return true;
}

int PuzzleScreen::SweepSteps() const {
  const int lines = puzzle().width() + puzzle().height();
  return lines > 0 ? lines : kEmptySweepSteps;
}

// The sweep's steps keep their own clock; what is shown of them is the open
// lock standing still for kOpenSeenMs, then its lines leaving one after the
// other, faster than the steps, so that the last has gone by the time the
// steps end. The first step ends as the sweep begins, so the steps end
// (steps - 1) step lengths after it.
void PuzzleScreen::ShowSweep() {
  const int steps = SweepSteps();
  const double motion_ms = (steps - 1) * kSweepStepMs - kOpenSeenMs;
  if (motion_ms < kSweepMotionMinMs) {
    return;
  }
  // Each line leaves over two of these, the next starting one after it.
  const double pace_ms = motion_ms / (steps + 1);
  const double moving_since = sweep_start_ + kOpenSeenMs;
  while (shown_sweep_steps_ < steps && time_ >= moving_since + shown_sweep_steps_ * pace_ms) {
    talmeth::AnimateSweepStep(tiles_, puzzle().width(), shown_sweep_steps_,
                              moving_since + shown_sweep_steps_ * pace_ms,
                              static_cast<float>(2 * pace_ms));
    ++shown_sweep_steps_;
  }
  EvaluateAnimations();
}

bool PuzzleScreen::PassGate() {
  tally_.Add(play_);
  ++gate_;
  if (finished()) {
    return false;
  }
  LoadGate();
  InitTiles();
  leaving_.clear();
  clearing_ = false;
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
  return {kLockLeft, kLockBottomRow + kCellSize, kCellSize, play_.lock().width(),
          play_.lock().height()};
}

void PuzzleScreen::HandlePointer(Audio& audio) {
  const PointerGesture::Action action = pointer_action_;
  // The lock may have lost the cell since the press.
  if (action.kind == PointerGesture::Action::Kind::None || !play_.PlaceCursor(action.x, action.y)) {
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
    Undo(audio);
    return;
  }
  if (input.pressed(Button::X)) {
    Redo(audio);
    return;
  }
  if (input.pressed(Button::Y)) {
    AskHint();
  }
  const std::optional<Direction> direction = FirstPressedDirection(input);
  // A lock the player has emptied without reaching the solution has no line
  // and no cell to act on: only a reset helps.
  // Either shoulder latches the shift for players who cannot hold one
  // button while pressing another; pressed again, it lets go.
  if (input.pressed(Button::L) || input.pressed(Button::R)) {
    latched_ = !latched_;
  }
  if (direction && !play_.lock().empty()) {
    if (input.held(Button::A) || latched_) {
      latched_ = false;
      ShiftOrBump(*direction, audio);
    } else {
      play_.Move(*direction);
    }
  }
  if (!shifting_) {
    HandlePointer(audio);
  }
  if (input.pressed(Button::Select)) {
    Reset(audio);
  }
}

void PuzzleScreen::ShiftOrBump(Direction direction, Audio& audio) {
  if (!play_.CanShift(direction)) {
    Bump(audio);
    return;
  }
  if (!LockPuzzle::Vertical(direction)) {
    audio.play_sample(kSlideSample);
  }
  StartShift(direction);
}

void PuzzleScreen::StartShift(Direction direction) {
  shifting_ = true;
  shift_direction_ = direction;
  shift_elapsed_ms_ = 0;
  ForgetHint();
  AnimateShift(tiles_, play_.lock(), direction, time_);
}

void PuzzleScreen::Bump(Audio& audio) {
  bumping_ = true;
  bump_time_ = 0;
  audio.play_sample(kBumpSample);
}

// A reset is undone like a shift, so a mistaken press loses nothing.
void PuzzleScreen::Reset(Audio& audio) {
  play_.Reset();
  Restored();
  audio.play_sample(kResetSample);
}

void PuzzleScreen::Restored() {
  InitTiles();
  // What the last cascade removed is back on the lock.
  leaving_.clear();
  ForgetHint();
}

void PuzzleScreen::Undo(Audio& audio) {
  if (!play_.Undo()) {
    Bump(audio);
    return;
  }
  Restored();
  audio.play_sample(kResetSample);
}

void PuzzleScreen::Redo(Audio& audio) {
  if (!play_.Redo()) {
    Bump(audio);
    return;
  }
  Restored();
  audio.play_sample(kResetSample);
}

void PuzzleScreen::ForgetHint() {
  hint_stage_ = HintStage::None;
  hint_ = {};
  thinking_frames_ = 0;
}

// The first press names the line, the next its direction too. While the
// search thinks, a press only raises the stage: the search already takes
// its share of every frame.
void PuzzleScreen::AskHint() {
  if (hint_stage_ != HintStage::None) {
    hint_stage_ = HintStage::Direction;
    PutCursorOnHint();
    return;
  }
  hint_stage_ = HintStage::Line;
  thinking_frames_ = 0;
  hint_ = play_.AskHint(kHintStatesPerSlice);
}

void PuzzleScreen::ThinkOnHint() {
  ++thinking_frames_;
  hint_ = play_.ContinueHint(kHintStatesPerSlice);
  PutCursorOnHint();
}

// Once the way is shown, the shift button alone follows it: the cursor goes
// to the hinted line, on the cell it stood on along the other axis.
void PuzzleScreen::PutCursorOnHint() {
  if (hint_stage_ != HintStage::Direction || hint_.kind != GatePlay::Hint::Kind::Shift) {
    return;
  }
  const LockPuzzle& lock = play_.lock();
  const LockPuzzle::Step step = hint_.step;
  if (LockPuzzle::Vertical(step.direction)) {
    play_.PlaceCursor(step.index, lock.cursor_y());
  } else {
    play_.PlaceCursor(lock.cursor_x(), step.index);
  }
}

bool PuzzleScreen::thinking_shown() const {
  return hint_stage_ != HintStage::None && hint_.kind == GatePlay::Hint::Kind::Thinking &&
         thinking_frames_ >= kQuietThinkingFrames;
}

void PuzzleScreen::draw(Graphics& graphics) const {
  backdrop_.draw(graphics);
  DrawKeyPanelWidening(graphics, solution_);
  text_.draw(graphics, name_, kNameX, kNameY, Text::Alignment::Center);
  glyphs_.draw(graphics, kFirstEmblemCell + gate_, kEmblemX, kEmblemY);
  DrawProgress(graphics);
  DrawControls(graphics);
  DrawRule(graphics);
  DrawLock(graphics);
  DrawHint(graphics);
  DrawStuckHelp(graphics);
  DrawKeyPattern(graphics, glyphs_, solution_);
  DrawKeyGoal(graphics, messages_, solution_, gate_);
  if (!open()) {
    DrawCursor(graphics);
  }
  DrawStatus(graphics);
  mouse_controls_.Draw(graphics, text_);
}

void PuzzleScreen::DrawStatus(Graphics& graphics) const {
  const std::string words = HintStatus();
  if (words.empty()) {
    messages_.draw(graphics, StatusMessage(), kMessageX, kMessageY);
  } else {
    text_.draw(graphics, words, kStatusCentreX, kStatusTextY, Text::Alignment::Center);
  }
  text_.draw(graphics, HintKey(), kStatusCentreX, kStatusKeyY, Text::Alignment::Center);
}

int PuzzleScreen::StatusMessage() const {
  if (clearing_ || (open() && at_rest())) {
    return kMessageOpen;
  }
  return stuck_shown_ ? kMessageStuck : kMessageClosed;
}

std::string PuzzleScreen::HintStatus() const {
  if (hint_stage_ == HintStage::None || open()) {
    return "";
  }
  switch (hint_.kind) {
    case GatePlay::Hint::Kind::Undo:
      return "UNDO " + std::to_string(hint_.undos);
    case GatePlay::Hint::Kind::Reset:
      return "RESET";
    case GatePlay::Hint::Kind::Thinking:
      return thinking_shown() ? "THINKING" : "";
    case GatePlay::Hint::Kind::Shift:
      return hint_stage_ == HintStage::Direction ? std::to_string(hint_.to_go) + " TO GO" : "";
    case GatePlay::Hint::Kind::Open:
      break;
  }
  return "";
}

bool PuzzleScreen::PointsBack() const {
  return hint_stage_ != HintStage::None &&
         (hint_.kind == GatePlay::Hint::Kind::Undo || hint_.kind == GatePlay::Hint::Kind::Reset);
}

// Under UNDO n or RESET, the control that does it, worded as the help names
// it: the status display has no room for a controller's long button names.
std::string PuzzleScreen::HintKey() const {
  if (!PointsBack()) {
    return "";
  }
  return hint_.kind == GatePlay::Hint::Kind::Undo ? controls_.undo : controls_.reset;
}

// The line to shift next, outlined on the lock; at the second press an
// arrowhead at its foot points the way.
void PuzzleScreen::DrawHint(Graphics& graphics) const {
  if (hint_stage_ == HintStage::None || hint_.kind != GatePlay::Hint::Kind::Shift || shifting_) {
    return;
  }
  const LockPuzzle& lock = play_.lock();
  const LockPuzzle::Step step = hint_.step;
  const bool column = LockPuzzle::Vertical(step.direction);
  const int bottom = graphics.height() - kBottomMargin + kCellSize;
  const int left = kLockLeft + (column ? step.index * kCellSize : 0);
  const int right = column ? left + kCellSize : kLockLeft + lock.width() * kCellSize;
  const int line_bottom = column ? bottom : bottom - step.index * kCellSize;
  const int top = column ? bottom - lock.height() * kCellSize : line_bottom - kCellSize;
  graphics.draw_rect({left - 1, top - 1}, {right + 1, line_bottom + 1}, kHintShadow, false);
  graphics.draw_rect({left, top}, {right, line_bottom}, kHintOutline, false);
  if (hint_stage_ == HintStage::Direction) {
    DrawArrowhead(graphics, step, graphics.height());
  }
}

void PuzzleScreen::DrawProgress(Graphics& graphics) const {
  const int bottom = graphics.height() - kBottomMargin;
  for (int g = 0; g <= gate_ && g < GateCount(); ++g) {
    glyphs_.draw(graphics, kFirstEmblemCell + g, kProgressX, bottom - kCellSize * g);
  }
  // A small arrowhead, three pixels deep, pointing at this gate's socket.
  const int middle = bottom - kCellSize * gate_ + kCellSize / 2;
  for (int depth = 0; depth < 3; ++depth) {
    const int x = kPointerX + depth;
    graphics.draw_rect({x, middle - 3 + depth}, {x + 1, middle + 3 - depth}, kPointerColour, true);
  }
}

// Whatever moves on the lock, wrapping tiles, leaving glyphs and the sweep,
// stays on the board's glass, inside its frame.
void PuzzleScreen::DrawLock(Graphics& graphics) const {
  const int bottom = graphics.height() - kBottomMargin + kCellSize;
  graphics.enable_clipping({kLockLeft, bottom - kBoardRows * kCellSize},
                           {kLockLeft + kBoardRows * kCellSize, bottom});
  DrawTiles(graphics);
  DrawLeaving(graphics);
  graphics.disable_clipping();
}

void PuzzleScreen::DrawTiles(Graphics& graphics) const {
  const int height = graphics.height();
  for (const Tile& tile : tiles_) {
    // Animations run on unclamped, so a tile can overshoot its fade.
    const float alpha = std::clamp(tile.alpha, 0.0f, 1.0f);
    glyphs_.draw(graphics, tile.glyph, ScreenX(tile.x), ScreenY(tile.y, height), alpha);
  }
}

void PuzzleScreen::DrawLeaving(Graphics& graphics) const {
  const int height = graphics.height();
  for (const LeavingGlyph& glyph : leaving_) {
    const double progress = (time_ - glyph.start_time) / kLeavingMs;
    if (progress < 0 || progress >= 1) {
      continue;
    }
    const auto gone = static_cast<float>(progress);
    const float x = glyph.column ? glyph.x : glyph.x - gone;
    const float y = glyph.column ? glyph.y + gone : glyph.y;
    glyphs_.draw(graphics, glyph.glyph, ScreenX(x), ScreenY(y, height), 1.0f - gone);
  }
}

void PuzzleScreen::DrawControls(Graphics& graphics) const {
  if (gate_ != kControlsGate) {
    return;
  }
  int y = kControlsTop;
  for (const std::string& line : controls_.NarrowLines()) {
    text_.draw(graphics, line, kControlsCentreX, y, Text::Alignment::Center);
    y += kControlsLineHeight;
  }
}

void PuzzleScreen::DrawRule(Graphics& graphics) const {
  if (gate_ != kControlsGate) {
    return;
  }
  for (int line = 0; line < kRuleLines; ++line) {
    messages_.draw(graphics, kRuleFirstMessage + line, kRuleX, kRuleTop + kRuleLineHeight * line);
  }
}

// Where a lost player looks, beside NO WAY ON: the keys that help. The first
// gate names undo and reset among its controls already. An open lock is never
// stuck.
void PuzzleScreen::DrawStuckHelp(Graphics& graphics) const {
  if ((!stuck_shown_ && !PointsBack()) || gate_ == kControlsGate) {
    return;
  }
  const int top = kHelpTop;
  if (puzzle().height() > kBoardRows - kHelpLines) {
    graphics.draw_rect({kLockLeft, top},
                       {kLockLeft + kBoardRows * kCellSize, top + kHelpLines * kHelpLineHeight},
                       kGlass, true);
  }
  const std::string lines[kHelpLines] = {controls_.undo, controls_.reset, controls_.hint,
                                         controls_.redo};
  for (int line = 0; line < kHelpLines; ++line) {
    text_.draw(graphics, lines[line], kControlsCentreX, top + line * kHelpLineHeight,
               Text::Alignment::Center);
  }
}

void PuzzleScreen::DrawCursor(Graphics& graphics) const {
  // An emptied lock has no cell left to mark.
  if (play_.lock().empty()) {
    return;
  }
  const double shake = bumping_ ? kShakePixels * std::sin(bump_time_ / kShakePeriodMs) : 0.0;
  const int x = static_cast<int>(kLockLeft + kCellSize * play_.lock().cursor_x() + shake);
  const int y = graphics.height() - kBottomMargin - kCellSize * play_.lock().cursor_y();
  const float alpha =
      static_cast<float>(std::sin(time_ / kPulsePeriodMs) * kPulseDepth + kPulseMiddle);
  glyphs_.draw(graphics, armed() ? kArmedCursorCell : kCursorCell, x, y, alpha);
}

}  // namespace talmeth
