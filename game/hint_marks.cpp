#include "game/hint_marks.h"

#include "framework/graphics.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;
using namespace layout;

// The outline of a line, lit like the pointer at the current gate, on a
// dark edge that keeps it apart from the glyphs; its arrowhead alike, in
// rows of pixels from its tip to its base.
constexpr unsigned int kHintOutline = palette::Opaque(palette::kAquaL);
constexpr unsigned int kHintShadow = palette::Opaque(palette::kInk);
constexpr int kArrowDepth = 6;

// The arrowhead stands at the foot of its line, the end that always meets
// the board's frame: left of a row, under a column. There it lies on the
// frame and the wall beyond it, outside every cell of any lock up to the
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

}  // namespace

void DrawHintMarks(Graphics& graphics, const LockPuzzle& lock, const ShownHint& hint) {
  if (!hint.shows_line()) {
    return;
  }
  const LockPuzzle::Step step = hint.answer.step;
  const bool column = LockPuzzle::Vertical(step.direction);
  const int bottom = graphics.height() - kBottomMargin + kCellSize;
  const int left = kLockLeft + (column ? step.index * kCellSize : 0);
  const int right = column ? left + kCellSize : kLockLeft + lock.width() * kCellSize;
  const int line_bottom = column ? bottom : bottom - step.index * kCellSize;
  const int top = column ? bottom - lock.height() * kCellSize : line_bottom - kCellSize;
  graphics.draw_rect({left - 1, top - 1}, {right + 1, line_bottom + 1}, kHintShadow, false);
  graphics.draw_rect({left, top}, {right, line_bottom}, kHintOutline, false);
  if (hint.stage == ShownHint::Stage::Direction) {
    DrawArrowhead(graphics, step, graphics.height());
  }
}

}  // namespace talmeth
