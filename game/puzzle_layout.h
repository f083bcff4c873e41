#pragma once

#include <cstddef>

#include "game/model/run_generator.h"

// Where the puzzle screen draws, in logical pixels, and which cells of its
// sheets it draws. terminal.png is painted for these places and the sheets
// are cut into these cells: the content generator (tools/contentgen/layout.py)
// and the end-to-end pictures (tests/e2e/frames.sh) read every line of the
// form `constexpr int kName = value;` from this file, so keep such a line to
// whole numbers, names defined above it, + - * / and parentheses.

namespace talmeth::layout {

// The logical screen every screen draws on.
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 224;

// glyphs.png: cells of 16 x 16, eight a row. Cell 0 is no glyph; the lock's
// glyphs follow it, then the cursors and each gate's emblem.
constexpr int kCellSize = 16;
constexpr int kGlyphColumns = 8;
constexpr int kGlyphRows = 3;
constexpr int kFirstGlyph = 1;
constexpr int kGlyphKinds = 6;
constexpr int kCursorCell = 7;
constexpr int kFirstEmblemCell = 8;
constexpr int kArmedCursorCell = 16;

// magnetic.png and text.png: 8 x 16 cells, sixteen a row, from the space on.
constexpr int kFontWidth = 8;
constexpr int kFontHeight = 16;
constexpr int kFontColumns = 16;
constexpr int kFontFirstChar = 32;

// messages.png: one 64 x 8 cell a row. The status display shows one of three;
// the KEY panel says the goal of the first gates in words, one word a cell
// and kGoalLines cells a gate; the rule of clearing stands beside the first
// lock in kRuleLines cells.
constexpr int kMessageColumns = 1;
constexpr int kMessageWidth = 64;
constexpr int kMessageHeight = 8;
constexpr int kMessageCells = 16;
constexpr int kMessageOpen = 2;
constexpr int kMessageClosed = 3;
constexpr int kFirstGoalMessage = 4;
constexpr int kGoalGates = 2;
constexpr int kGoalLines = 3;
constexpr int kMessageStuck = 10;
constexpr int kRuleFirstMessage = 11;
constexpr int kRuleLines = 5;

// The gate's name, centred, and its emblem under it.
constexpr int kNameX = 128;
constexpr int kNameY = 16;
constexpr int kEmblemX = 120;
constexpr int kEmblemY = 32;

// Column 0 of the lock stands at kLockLeft and row 0 of the lock and of the
// pattern at kLockBottomRow, on a board of kBoardRows by kBoardRows sockets.
constexpr int kLockLeft = 64;
constexpr int kBottomMargin = 64;
constexpr int kLockBottomRow = kScreenHeight - kBottomMargin;
constexpr int kBoardRows = 8;

// The KEY panel holds kKeyColumns columns of the pattern's glyphs from
// kSolutionLeft to kSolutionRight and kPanelRows rows; its outer frame runs
// from kPanelTop to kPanelBottom (exclusive), with a rule under its label. A
// pattern wider than the panel widens it to the left.
constexpr int kSolutionLeft = 202;
constexpr int kKeyColumns = 3;
constexpr int kSolutionRight = kSolutionLeft + kKeyColumns * kCellSize;
constexpr int kPanelRows = 4;
constexpr int kPanelTop = 88;
constexpr int kPanelBottom = 180;
constexpr int kPanelRule = 108;

// The goal in words stands in the panel's upper rows, centred on it.
constexpr int kGoalX = (kSolutionLeft + kSolutionRight - kMessageWidth) / 2;
constexpr int kGoalTop = 116;
constexpr int kGoalLineHeight = 12;

// The status display under the lock.
constexpr int kMessageX = 96;
constexpr int kMessageY = 192;

// The first gate names the controls on the empty upper rows of the lock, one
// line per row from the top row down: six lines in the five rows above the
// first lock, since the font's cells have blank rows above and below their
// letters.
constexpr int kControlsCentreX = kLockLeft + 4 * kCellSize;
constexpr int kControlsTop = 46;
constexpr int kControlsLineHeight = 13;

// A stuck lock names undo and reset in the two top rows of the board, and
// the hint and redo under them.
constexpr int kHelpTop = 48;
constexpr int kHelpLineHeight = kCellSize;
constexpr int kHelpLines = 4;

// The rule of clearing, beside the first lock of three columns: centred on
// the five columns right of it.
constexpr int kRuleCentreX = kLockLeft + 3 * kCellSize + 5 * kCellSize / 2;
constexpr int kRuleX = kRuleCentreX - kMessageWidth / 2;
constexpr int kRuleTop = 130;
constexpr int kRuleLineHeight = 9;

// The column left of the lock has a socket per gate in the lock's rows, the
// first gate at the bottom, and a pointer beside the current one.
constexpr int kProgressX = 16;
constexpr int kPointerX = 11;

// Once the mouse has been used, small controls on the casing, clear of the
// lock's board, the KEY panel and the status display: undo and redo in the
// corner left of the status, hint and reset in the one right of it, full
// screen in the upper right corner. Each is a framed plate that holds five
// letters of the font; the font's cells have blank rows above and below
// their letters, so the label stands a little higher than its cell would.
constexpr int kControlWidth = 5 * kFontWidth + 4;
constexpr int kControlHeight = 14;
constexpr int kControlLabelRise = 1;
constexpr int kControlsLeftX = 14;
constexpr int kControlsRightX = 198;
constexpr int kControlsUpperY = 184;
constexpr int kControlsLowerY = kControlsUpperY + kControlHeight + 2;
constexpr int kUndoControlX = kControlsLeftX;
constexpr int kUndoControlY = kControlsUpperY;
constexpr int kRedoControlX = kControlsLeftX;
constexpr int kRedoControlY = kControlsLowerY;
constexpr int kHintControlX = kControlsRightX;
constexpr int kHintControlY = kControlsUpperY;
constexpr int kResetControlX = kControlsRightX;
constexpr int kResetControlY = kControlsLowerY;
constexpr int kFullControlX = kControlsRightX;
constexpr int kFullControlY = 18;

// A run of cells that one thing on the screen draws from a sheet.
struct CellRange {
  int first;
  int count;
};

// Every cell lies on the sheet and no cell serves two things: a ninth
// emblem would otherwise be drawn as the armed cursor with nothing to say so.
template <std::size_t N>
constexpr bool SeparateCells(const CellRange (&ranges)[N], int sheet_cells) {
  for (std::size_t i = 0; i < N; ++i) {
    const CellRange a = ranges[i];
    if (a.count < 1 || a.first < 0 || a.first + a.count > sheet_cells) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      const CellRange b = ranges[j];
      if (a.first < b.first + b.count && b.first < a.first + a.count) {
        return false;
      }
    }
  }
  return true;
}

constexpr CellRange kGlyphSheetUses[] = {
    {kFirstGlyph, kGlyphKinds},
    {kCursorCell, 1},
    {kFirstEmblemCell, kGateCount},
    {kArmedCursorCell, 1},
};
static_assert(SeparateCells(kGlyphSheetUses, kGlyphColumns* kGlyphRows),
              "glyphs.png: two uses share a cell, or one lies off the sheet");

constexpr CellRange kMessageSheetUses[] = {
    {kMessageOpen, 1},
    {kMessageClosed, 1},
    {kFirstGoalMessage, kGoalGates* kGoalLines},
    {kMessageStuck, 1},
    {kRuleFirstMessage, kRuleLines},
};
static_assert(SeparateCells(kMessageSheetUses, kMessageCells),
              "messages.png: two uses share a cell, or one lies off the sheet");

}  // namespace talmeth::layout
