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
#include "game/music.h"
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
  return std::make_unique<TroveScreen>();
}

std::string PuzzleScreen::get_music_track() const { return kMusicTrack; }

bool PuzzleScreen::open() const { return puzzle_.SameGrid(solution_); }

bool PuzzleScreen::finished() const { return gate_ >= GateCount(); }

int PuzzleScreen::GateCount() const {
  return static_cast<int>(std::min(state_.puzzles.size(), state_.solutions.size()));
}

void PuzzleScreen::LoadGate() {
  if (finished()) {
    return;
  }
  solution_ = state_.solutions[gate_];
  start_ = state_.puzzles[gate_];
  puzzle_ = start_;
  name_ = state_.GetName(gate_);
  history_.clear();
  LockChanged();
}

void PuzzleScreen::LockChanged() { stuck_ = puzzle_.Stuck(solution_); }

void PuzzleScreen::Remember() {
  history_.push_back(puzzle_);
  if (history_.size() > kHistoryLimit) {
    history_.pop_front();
  }
}

void PuzzleScreen::InitTiles() { tiles_ = LaidOut(puzzle_); }

void PuzzleScreen::Animate(Tile& tile, const std::string& property, float target,
                           float duration_ms) const {
  talmeth::Animate(tile, property, target, duration_ms, time_);
}

void PuzzleScreen::EvaluateAnimations() { talmeth::EvaluateAnimations(tiles_, time_); }

bool PuzzleScreen::update(const Input& input, Audio& audio, unsigned int elapsed_ms) {
  if (finished()) {
    return false;
  }
  time_ += elapsed_ms;
  armed_ = input.held(Button::A);
  if (gate_ == kControlsGate || stuck_) {
    controls_ = Controls::Of(input);
  }
  ForgetLeft();
  if (shifting_) {
    AdvanceShift(elapsed_ms);
    return true;
  }
  AdvanceBump(elapsed_ms);
  if (open()) {
    return Sweep(audio);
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
  if (!puzzle_.empty()) {
    Remember();
    puzzle_.Shift(shift_direction_);
    const LockPuzzle before = puzzle_;
    Leave(before, puzzle_.ClearAll());
    LockChanged();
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
    AnimateSweepStep(clear_step_);
  }
  EvaluateAnimations();
  // The glyphs that opened the lock finish leaving before the gate goes, so
  // that none of them is drawn over the next lock.
  if (clear_step_ >= SweepSteps() && leaving_.empty()) {
    return PassGate();
  }
  if (time_ - last_step_time_ > kSweepStepMs) {
    ++clear_step_;
    last_step_time_ = time_;
    AnimateSweepStep(clear_step_);
  }
  return true;
}

int PuzzleScreen::SweepSteps() const {
  const int lines = puzzle_.width() + puzzle_.height();
  return lines > 0 ? lines : kEmptySweepSteps;
}

void PuzzleScreen::AnimateSweepStep(int step) {
  talmeth::AnimateSweepStep(tiles_, puzzle_.width(), step, time_);
}

bool PuzzleScreen::PassGate() {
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

void PuzzleScreen::HandleButtons(const Input& input, Audio& audio) {
  // Undo takes the whole step: the lock it brings back is the one the
  // player saw before the mistake, not one already moved on from it.
  if (input.pressed(Button::B)) {
    Undo(audio);
    return;
  }
  const std::optional<Direction> direction = FirstPressedDirection(input);
  // A lock the player has emptied without reaching the solution has no line
  // and no cell to act on: only a reset helps.
  if (direction && !puzzle_.empty()) {
    if (input.held(Button::A)) {
      ShiftOrBump(*direction, audio);
    } else {
      puzzle_.Move(*direction);
    }
  }
  if (input.pressed(Button::Select)) {
    Reset(audio);
  }
}

void PuzzleScreen::ShiftOrBump(Direction direction, Audio& audio) {
  if (LockPuzzle::Vertical(direction)) {
    if (puzzle_.height() == 1) {
      Bump(audio);
    } else {
      StartShift(direction);
    }
    return;
  }
  if (puzzle_.width() == 1) {
    Bump(audio);
  } else {
    audio.play_sample(kSlideSample);
    StartShift(direction);
  }
}

void PuzzleScreen::StartShift(Direction direction) {
  shifting_ = true;
  shift_direction_ = direction;
  shift_elapsed_ms_ = 0;
  AnimateShift(tiles_, puzzle_, direction, time_);
}

void PuzzleScreen::Bump(Audio& audio) {
  bumping_ = true;
  bump_time_ = 0;
  audio.play_sample(kBumpSample);
}

void PuzzleScreen::Reset(Audio& audio) {
  // A reset is undone like a shift, so a mistaken press loses nothing; one
  // that changes nothing leaves nothing to undo.
  if (puzzle_.ToString() != start_.ToString()) {
    Remember();
  }
  Restore(start_);
  audio.play_sample(kResetSample);
}

void PuzzleScreen::Restore(const LockPuzzle& lock) {
  puzzle_ = lock;
  InitTiles();
  // What the last cascade removed is back on the lock.
  leaving_.clear();
  LockChanged();
}

void PuzzleScreen::Undo(Audio& audio) {
  if (history_.empty()) {
    Bump(audio);
    return;
  }
  Restore(history_.back());
  history_.pop_back();
  audio.play_sample(kResetSample);
}

void PuzzleScreen::draw(Graphics& graphics) const {
  backdrop_.draw(graphics);
  DrawKeyPanelWidening(graphics, solution_);
  text_.draw(graphics, name_, kNameX, kNameY, Text::Alignment::Center);
  glyphs_.draw(graphics, kFirstEmblemCell + gate_, kEmblemX, kEmblemY);
  DrawProgress(graphics);
  DrawControls(graphics);
  DrawRule(graphics);
  DrawTiles(graphics);
  DrawLeaving(graphics);
  DrawStuckHelp(graphics);
  DrawKeyPattern(graphics, glyphs_, solution_);
  DrawKeyGoal(graphics, messages_, solution_, gate_);
  if (!open()) {
    DrawCursor(graphics);
  }
  messages_.draw(graphics, StatusMessage(), kMessageX, kMessageY);
}

int PuzzleScreen::StatusMessage() const {
  if (open()) {
    return kMessageOpen;
  }
  return stuck_ ? kMessageStuck : kMessageClosed;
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

// The first gate names undo and reset among its controls already. An open
// lock is never stuck.
void PuzzleScreen::DrawStuckHelp(Graphics& graphics) const {
  if (!stuck_ || gate_ == kControlsGate) {
    return;
  }
  const int top = kHelpTop;
  if (puzzle_.height() > kBoardRows - kHelpLines) {
    graphics.draw_rect({kLockLeft, top},
                       {kLockLeft + kBoardRows * kCellSize, top + kHelpLines * kHelpLineHeight},
                       kGlass, true);
  }
  text_.draw(graphics, controls_.undo, kControlsCentreX, top, Text::Alignment::Center);
  text_.draw(graphics, controls_.reset, kControlsCentreX, top + kHelpLineHeight,
             Text::Alignment::Center);
}

void PuzzleScreen::DrawCursor(Graphics& graphics) const {
  // An emptied lock has no cell left to mark.
  if (puzzle_.empty()) {
    return;
  }
  const double shake = bumping_ ? kShakePixels * std::sin(bump_time_ / kShakePeriodMs) : 0.0;
  const int x = static_cast<int>(kLockLeft + kCellSize * puzzle_.cursor_x() + shake);
  const int y = graphics.height() - kBottomMargin - kCellSize * puzzle_.cursor_y();
  const float alpha =
      static_cast<float>(std::sin(time_ / kPulsePeriodMs) * kPulseDepth + kPulseMiddle);
  glyphs_.draw(graphics, armed_ ? kArmedCursorCell : kCursorCell, x, y, alpha);
}

}  // namespace talmeth
