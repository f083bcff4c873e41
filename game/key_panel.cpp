/*
 * Draws the key's pattern on its panel, the panel's extension to the left for wide patterns, and a
 * goal text for low ones. The extension and the glyphs take their left edge from the same function
 * and their bottom row from the same margin, so sockets and glyphs line up. The extension has to
 * be drawn before the pattern, or its sockets would cover the glyphs.
 */
#include "game/key_panel.h"

#include <algorithm>

#include "framework/graphics.h"
#include "framework/spritemap.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;

// The words need the three upper rows of the panel.
constexpr int kGoalMaxPatternHeight = 1;

// The panel's colours as terminal.png paints them: a dark outer frame lit
// gold from the upper left, glass with a teal rule under the label, and
// sockets recessed in the night colour.
constexpr unsigned int kEdge = palette::Opaque(palette::kBronzeD);
constexpr unsigned int kLight = palette::Opaque(palette::kGold);
constexpr unsigned int kShade = palette::Opaque(palette::kBronze);
constexpr unsigned int kGlass = palette::Opaque(palette::kInk);
constexpr unsigned int kRule = palette::Opaque(palette::kTealD);
constexpr unsigned int kSocketFloor = palette::Opaque(palette::kNight);
constexpr unsigned int kSocketUpperLeft = palette::Opaque(palette::kInk);
constexpr unsigned int kSocketLowerRight = palette::Opaque(palette::kDusk);

void Fill(Graphics& graphics, int x0, int y0, int x1, int y1, unsigned int colour) {
  graphics.draw_rect({x0, y0}, {x1, y1}, colour, true);
}

// The floor goes down first, as the four edge strips paint over its rim.
void DrawSocket(Graphics& graphics, int x, int y) {
  Fill(graphics, x + 1, y + 1, x + kCellSize - 1, y + kCellSize - 1, kSocketFloor);
  Fill(graphics, x + 2, y + 1, x + kCellSize - 2, y + 2, kSocketUpperLeft);
  Fill(graphics, x + 1, y + 2, x + 2, y + kCellSize - 2, kSocketUpperLeft);
  Fill(graphics, x + 2, y + kCellSize - 2, x + kCellSize - 2, y + kCellSize - 1, kSocketLowerRight);
  Fill(graphics, x + kCellSize - 2, y + 2, x + kCellSize - 1, y + kCellSize - 2, kSocketLowerRight);
}

}  // namespace

// A pattern that fits starts at kSolutionLeft; a wider one ends at kSolutionRight and starts one
// kCellSize further left for each column more.
int KeyPatternLeft(const LockPuzzle& pattern) {
  return std::min(kSolutionLeft, kSolutionRight - kCellSize * pattern.width());
}

// Frame, glass, rule and sockets continue as the picture draws them, up to
// the picture's own panel.
void DrawKeyPanelWidening(Graphics& graphics, const LockPuzzle& pattern) {
  const int left = KeyPatternLeft(pattern);
  if (left >= kSolutionLeft) {
    return;
  }
  const int joint = kSolutionLeft;
  // Each layer lies one pixel further in and covers the middle of the last, so the order matters.
  // All stop at the joint without a right edge, to run on into the picture.
  Fill(graphics, left - 3, kPanelTop, joint, kPanelBottom, kEdge);
  Fill(graphics, left - 2, kPanelTop + 1, joint, kPanelBottom - 1, kLight);
  Fill(graphics, left - 1, kPanelTop + 2, joint, kPanelBottom - 2, kGlass);
  // Painted after the gold, whose lower edge it replaces.
  Fill(graphics, left - 2, kPanelBottom - 2, joint, kPanelBottom - 1, kShade);
  Fill(graphics, left - 1, kPanelRule, joint, kPanelRule + 1, kRule);
  const int bottom_row = graphics.height() - kBottomMargin;
  // Counted from the pattern's left edge, and for all the panel's rows, however low the pattern
  // is.
  for (int x = left; x < joint; x += kCellSize) {
    for (int row = 0; row < kPanelRows; ++row) {
      DrawSocket(graphics, x, bottom_row - kCellSize * row);
    }
  }
}

void DrawKeyPattern(Graphics& graphics, const SpriteMap& glyphs, const LockPuzzle& pattern) {
  const int bottom = graphics.height() - kBottomMargin;
  const int left = KeyPatternLeft(pattern);
  for (int i = 0; i < pattern.height(); ++i) {
    for (int j = 0; j < pattern.width(); ++j) {
      // Row 0 is the lowest, so y falls as i grows.
      glyphs.draw(graphics, pattern.GetGlyph(j, i), left + kCellSize * j, bottom - kCellSize * i);
    }
  }
}

void DrawKeyGoal(Graphics& graphics, const SpriteMap& messages, const LockPuzzle& pattern,
                 int gate) {
  if (pattern.height() > kGoalMaxPatternHeight || gate < 0 || gate >= kGoalGates) {
    return;
  }
  // Each gate has kGoalLines messages in a row: gate 2 starts 2 * kGoalLines after the first.
  const int first = kFirstGoalMessage + kGoalLines * gate;
  for (int line = 0; line < kGoalLines; ++line) {
    messages.draw(graphics, first + line, kGoalX, kGoalTop + kGoalLineHeight * line);
  }
}

}  // namespace talmeth
