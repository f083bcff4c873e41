/*
 * Draws two sets of playing help from the control wordings the caller passes in, keeping no state
 * between calls. Both place their text around the same centre line, kControlsCentreX.
 */
#include "game/board_help.h"

#include <string>

#include "framework/graphics.h"
#include "framework/spritemap.h"
#include "framework/text.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;

// What covers the lock's glyphs under the stuck help: the board's glass.
constexpr unsigned int kGlass = palette::Opaque(palette::kInk);

}  // namespace

void DrawFirstGateHelp(Graphics& graphics, const Text& text, const SpriteMap& messages,
                       const Controls& controls) {
  int y = kControlsTop;
  // Empty controls are already left out here, so the rows close up without gaps.
  for (const std::string& line : controls.NarrowLines()) {
    text.draw(graphics, line, kControlsCentreX, y, Text::Alignment::Center);
    y += kControlsLineHeight;
  }
  for (int line = 0; line < kRuleLines; ++line) {
    messages.draw(graphics, kRuleFirstMessage + line, kRuleX, kRuleTop + kRuleLineHeight * line);
  }
}

void DrawStuckHelp(Graphics& graphics, const Text& text, const Controls& controls,
                   const int lock_height) {
  const int top = kHelpTop;
  // A lock of at most kBoardRows - kHelpLines rows gets no backing. The glass covers glyphs
  // already drawn, so the lock must be drawn before this call and the text after the glass.
  if (lock_height > kBoardRows - kHelpLines) {
    graphics.draw_rect({kLockLeft, top},
                       {kLockLeft + kBoardRows * kCellSize, top + kHelpLines * kHelpLineHeight},
                       kGlass, true);
  }
  const std::string lines[kHelpLines] = {controls.undo, controls.reset, controls.hint,
                                         controls.redo};
  // Rows go by index, so an empty control leaves its row blank.
  for (int line = 0; line < kHelpLines; ++line) {
    text.draw(graphics, lines[line], kControlsCentreX, top + line * kHelpLineHeight,
              Text::Alignment::Center);
  }
}

}  // namespace talmeth
