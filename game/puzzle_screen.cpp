#include "game/puzzle_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/music.h"
#include "game/trove_screen.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using Button = Input::Button;

constexpr int kFontWidth = 8;
constexpr int kFontHeight = 16;
constexpr int kGlyphColumns = 8;
constexpr int kCellSize = 16;
constexpr int kMessageColumns = 1;
constexpr int kMessageWidth = 64;
constexpr int kMessageHeight = 8;

constexpr int kNameX = 128;
constexpr int kNameY = 16;
constexpr int kEmblemFirstCell = 8;
constexpr int kEmblemX = 120;
constexpr int kEmblemY = 32;
// Column 0 of the lock stands here; the solution pattern stands further right,
// in the KEY panel, which holds three columns of glyphs up to kSolutionRight.
constexpr int kLockLeft = 64;
constexpr int kSolutionLeft = 202;
constexpr int kSolutionRight = 250;
// Row 0 of the lock and of the pattern stands this far above the bottom edge.
constexpr int kBottomMargin = 64;
constexpr int kCursorCell = 7;
constexpr int kArmedCursorCell = 16;
constexpr int kMessageX = 96;
constexpr int kMessageY = 192;
constexpr int kMessageOpen = 2;
constexpr int kMessageClosed = 3;
constexpr int kMessageStuck = 10;
// How much of a column that has risen in the opening sweep still shows until
// its rows leave.
constexpr float kSweptColumnAlpha = 0.5F;

// The first gate names the controls on the empty upper rows of the lock,
// one line per row from the top row down.
constexpr int kControlsGate = 0;
constexpr int kControlsCentreX = kLockLeft + 4 * kCellSize;
// Six lines in the five rows above the first lock: the font's cells have
// blank rows above and below their letters.
constexpr int kControlsTop = 46;
constexpr int kControlsLineHeight = 13;
// A stuck lock names undo and reset in the two top rows of the board, over
// the glass where the lock itself reaches that high.
constexpr int kHelpTop = 48;
constexpr int kHelpLineHeight = kCellSize;
constexpr int kHelpLines = 2;
constexpr int kBoardRows = 8;

// The one rule no control shows, on the first gate beside its lock of three
// columns: five lines of "messages.png" cells, centred on the other five.
constexpr int kRuleFirstMessage = 11;
constexpr int kRuleLines = 5;
constexpr int kRuleCentreX = kLockLeft + 3 * kCellSize + 5 * kCellSize / 2;
constexpr int kRuleTop = 130;
constexpr int kRuleLineHeight = 9;

// The column left of the lock has a socket per gate, in the lock's rows,
// the first gate at the bottom: the gates passed and this one show their
// emblems, and a pointer stands beside this one.
constexpr int kProgressX = 16;
constexpr int kPointerX = 11;
constexpr unsigned int kPointerColour = 0x52D1B8FF;

// The goal of the first two gates in words, in the KEY panel above the
// pattern: three lines of "messages.png" cells, centred on the panel.
struct GoalWords {
  int gate;
  int first_message;
};
constexpr GoalWords kGoalWords[] = {{0, 4}, {1, 7}};  // "EMPTY THE LOCK", "LEAVE ONLY THIS"
constexpr int kGoalLines = 3;
constexpr int kGoalTop = 116;
constexpr int kGoalLineHeight = 12;
// The words need the three upper rows of the panel.
constexpr int kGoalMaxPatternHeight = 1;

// The KEY panel as "terminal.png" paints it: its outer frame, the rule
// under its label, its sockets, and its colours. A pattern wider than the
// panel widens it to the left in the same colours.
constexpr int kPanelTop = 88;
constexpr int kPanelBottom = 180;  // exclusive
constexpr int kPanelRule = 108;
constexpr int kPanelRows = 4;
constexpr unsigned int kPanelGlass = 0x0C0A16FF;
constexpr unsigned int kPanelEdge = 0x4A2C17FF;
constexpr unsigned int kPanelLight = 0xD6A03CFF;
constexpr unsigned int kPanelShade = 0x8A5A2BFF;
constexpr unsigned int kPanelRuleColour = 0x0F3A40FF;
constexpr unsigned int kSocketFloor = 0x1A162EFF;
constexpr unsigned int kSocketUpperLeft = 0x0C0A16FF;
constexpr unsigned int kSocketLowerRight = 0x292348FF;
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

float& Property(PuzzleScreen::Tile& tile, const std::string& name) {
  if (name == "x") {
    return tile.x;
  }
  if (name == "y") {
    return tile.y;
  }
  return tile.alpha;
}

// An animation ends at its target: the tiles of the opening sweep stand
// still once their line has gone.
float Evaluate(const PuzzleScreen::PropertyAnimation& animation, double time) {
  if (animation.duration <= 0) {
    return animation.to;
  }
  const double progress = std::min((time - animation.start_time) / animation.duration, 1.0);
  return static_cast<float>(animation.from + progress * (animation.to - animation.from));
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

void PuzzleScreen::InitTiles() {
  tiles_.clear();
  for (int r = 0; r < puzzle_.height(); ++r) {
    for (int c = 0; c < puzzle_.width(); ++c) {
      Tile tile;
      tile.x = static_cast<float>(c);
      tile.y = static_cast<float>(r);
      tile.glyph = puzzle_.GetGlyph(c, r);
      tiles_.push_back(tile);
    }
  }
}

void PuzzleScreen::Animate(Tile& tile, const std::string& property, float target,
                           float duration_ms) const {
  PropertyAnimation& animation = tile.animations[property];
  animation.from = Property(tile, property);
  animation.to = target;
  animation.duration = duration_ms;
  animation.start_time = time_;
}

void PuzzleScreen::EvaluateAnimations() {
  for (Tile& tile : tiles_) {
    for (const auto& [name, animation] : tile.animations) {
      Property(tile, name) = Evaluate(animation, time_);
    }
  }
}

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

// Columns first, left to right, each rising a cell and dimming to half; then
// rows, bottom to top, each sliding a cell left and fading out. Every line
// is set moving once, when its step begins, and stops where its animation
// ends, so each one leaves at the same pace and the rows are still there to
// be seen when their steps come.
void PuzzleScreen::AnimateSweepStep(int step) {
  const int width = puzzle_.width();
  if (width == 0) {
    return;
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    Tile& tile = tiles_[i];
    // The tiles stand as InitTiles laid them out, row by row from the bottom,
    // though the column steps have moved them.
    const int column = static_cast<int>(i) % width;
    const int row = static_cast<int>(i) / width;
    if (step < width && column == step) {
      Animate(tile, "y", tile.y + 1, kTileAnimationMs);
      Animate(tile, "alpha", kSweptColumnAlpha, kTileAnimationMs);
    } else if (step >= width && row == step - width) {
      Animate(tile, "x", tile.x - 1, kTileAnimationMs);
      Animate(tile, "alpha", 0, kTileAnimationMs);
    }
  }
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
  LockPuzzle shifted = puzzle_;
  shifted.Shift(direction);

  const bool vertical = LockPuzzle::Vertical(direction);
  const std::string axis = vertical ? "y" : "x";
  const float column = static_cast<float>(puzzle_.cursor_x());
  const float row = static_cast<float>(puzzle_.cursor_y());
  const float step = (direction == Direction::Up || direction == Direction::Right) ? 1.0f : -1.0f;
  for (Tile& tile : tiles_) {
    if (vertical ? tile.x == column : tile.y == row) {
      Animate(tile, axis, (vertical ? tile.y : tile.x) + step, kTileAnimationMs);
      Animate(tile, "alpha", 0, kTileAnimationMs);
    }
  }

  // The new glyphs of the line all enter from one cell beyond the grid.
  const int length = vertical ? puzzle_.height() : puzzle_.width();
  const float entry = step > 0 ? (vertical ? static_cast<float>(length) : -1.0f)
                               : (vertical ? -1.0f : static_cast<float>(length));
  for (int k = 0; k < length; ++k) {
    Tile tile;
    tile.x = vertical ? column : entry;
    tile.y = vertical ? entry : row;
    tile.glyph = vertical ? shifted.GetGlyph(puzzle_.cursor_x(), k)
                          : shifted.GetGlyph(k, puzzle_.cursor_y());
    tile.alpha = 0;
    Animate(tile, axis, static_cast<float>(k), kTileAnimationMs);
    Animate(tile, "alpha", 1, kTileAnimationMs);
    tiles_.push_back(tile);
  }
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
  DrawKeyPanelWidening(graphics);
  text_.draw(graphics, name_, kNameX, kNameY, Text::Alignment::Center);
  glyphs_.draw(graphics, kEmblemFirstCell + gate_, kEmblemX, kEmblemY);
  DrawProgress(graphics);
  DrawControls(graphics);
  DrawRule(graphics);
  DrawTiles(graphics);
  DrawLeaving(graphics);
  DrawStuckHelp(graphics);
  DrawSolution(graphics);
  DrawGoal(graphics);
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
    glyphs_.draw(graphics, kEmblemFirstCell + g, kProgressX, bottom - kCellSize * g);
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

// A pattern wider than the panel starts further left, so that its last glyph
// stays inside the panel's right edge.
int PuzzleScreen::SolutionLeft() const {
  return std::min(kSolutionLeft, kSolutionRight - kCellSize * solution_.width());
}

// The panel's left edge moves out to the pattern's first column, over the
// unused right-hand side of the lock's board: frame, glass, rule and sockets
// continue as the picture draws them.
void PuzzleScreen::DrawKeyPanelWidening(Graphics& graphics) const {
  const int left = SolutionLeft();
  if (left >= kSolutionLeft) {
    return;
  }
  const auto rect = [&graphics](int x0, int y0, int x1, int y1, unsigned int colour) {
    graphics.draw_rect({x0, y0}, {x1, y1}, colour, true);
  };
  const int joint = kSolutionLeft;
  rect(left - 3, kPanelTop, joint, kPanelBottom, kPanelEdge);
  rect(left - 2, kPanelTop + 1, joint, kPanelBottom - 1, kPanelLight);
  rect(left - 1, kPanelTop + 2, joint, kPanelBottom - 2, kPanelGlass);
  rect(left - 2, kPanelBottom - 2, joint, kPanelBottom - 1, kPanelShade);
  rect(left - 1, kPanelRule, joint, kPanelRule + 1, kPanelRuleColour);
  const int bottom_row = graphics.height() - kBottomMargin;
  for (int x = left; x < joint; x += kCellSize) {
    for (int row = 0; row < kPanelRows; ++row) {
      const int y = bottom_row - kCellSize * row;
      rect(x + 1, y + 1, x + kCellSize - 1, y + kCellSize - 1, kSocketFloor);
      rect(x + 2, y + 1, x + kCellSize - 2, y + 2, kSocketUpperLeft);
      rect(x + 1, y + 2, x + 2, y + kCellSize - 2, kSocketUpperLeft);
      rect(x + 2, y + kCellSize - 2, x + kCellSize - 2, y + kCellSize - 1, kSocketLowerRight);
      rect(x + kCellSize - 2, y + 2, x + kCellSize - 1, y + kCellSize - 2, kSocketLowerRight);
    }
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
  const int x = kRuleCentreX - kMessageWidth / 2;
  for (int line = 0; line < kRuleLines; ++line) {
    messages_.draw(graphics, kRuleFirstMessage + line, x, kRuleTop + kRuleLineHeight * line);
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
                       kPanelGlass, true);
  }
  text_.draw(graphics, controls_.undo, kControlsCentreX, top, Text::Alignment::Center);
  text_.draw(graphics, controls_.reset, kControlsCentreX, top + kHelpLineHeight,
             Text::Alignment::Center);
}

void PuzzleScreen::DrawGoal(Graphics& graphics) const {
  if (solution_.height() > kGoalMaxPatternHeight) {
    return;
  }
  for (const GoalWords& words : kGoalWords) {
    if (words.gate != gate_) {
      continue;
    }
    const int x = (kSolutionLeft + kSolutionRight - kMessageWidth) / 2;
    for (int line = 0; line < kGoalLines; ++line) {
      messages_.draw(graphics, words.first_message + line, x, kGoalTop + kGoalLineHeight * line);
    }
  }
}

void PuzzleScreen::DrawSolution(Graphics& graphics) const {
  const int bottom = graphics.height() - kBottomMargin;
  const int left = SolutionLeft();
  for (int i = 0; i < solution_.height(); ++i) {
    for (int j = 0; j < solution_.width(); ++j) {
      glyphs_.draw(graphics, solution_.GetGlyph(j, i), left + kCellSize * j,
                   bottom - kCellSize * i);
    }
  }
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
