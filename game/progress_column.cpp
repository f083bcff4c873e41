/*
 * Stacks the emblems of the gates reached upward from the lock's bottom row, then builds a pointer
 * from thin rectangles.
 */
#include "game/progress_column.h"

#include "framework/graphics.h"
#include "framework/spritemap.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;

constexpr unsigned int kPointerColour = palette::Opaque(palette::kAqua);
constexpr int kPointerDepth = 3;

}  // namespace

void DrawProgressColumn(Graphics& graphics, const SpriteMap& glyphs, const int gate,
                        const int gate_count) {
  const int bottom = graphics.height() - kBottomMargin;
  // The second bound keeps a gate past the last from drawing cells beyond the emblems.
  for (int g = 0; g <= gate && g < gate_count; ++g) {
    glyphs.draw(graphics, kFirstEmblemCell + g, kProgressX, bottom - kCellSize * g);
  }
  // A small arrowhead pointing at this gate's socket.
  const int middle = bottom - kCellSize * gate + kCellSize / 2;
  // Each column loses a pixel at both ends, so the tip points right: around 136, 133 to 139
  // narrows to 135 to 137.
  for (int depth = 0; depth < kPointerDepth; ++depth) {
    const int x = kPointerX + depth;
    graphics.draw_rect({x, middle - kPointerDepth + depth}, {x + 1, middle + kPointerDepth - depth},
                       kPointerColour, true);
  }
}

}  // namespace talmeth
