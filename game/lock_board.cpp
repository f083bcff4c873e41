#include "game/lock_board.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics.h"
#include "framework/spritemap.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;

// The cursor pulses between 0.5 and 1, and a refused shift shakes it up to
// two pixels sideways.
constexpr double kPulsePeriodMs = 150;
constexpr double kPulseDepth = 0.25;
constexpr double kPulseMiddle = 0.75;
constexpr double kShakePeriodMs = 50;
constexpr double kShakePixels = 2;

// Where a tile at cell position (x, y) stands on the screen, truncated
// towards zero as the tiles move smoothly between cells.
int ScreenX(float x) { return static_cast<int>(x * kCellSize + kLockLeft); }
int ScreenY(float y, int screen_height) {
  return static_cast<int>(static_cast<float>(screen_height - kBottomMargin) - y * kCellSize);
}

// A tile's property as drawn: where its animation is bound, when the tile
// is to stand still.
float Drawn(const Tile& tile, const TileProperty property, const float now, const bool still) {
  const std::optional<PropertyAnimation>& animation = tile.animation(property);
  return still && animation ? animation->to : now;
}

void DrawTiles(Graphics& graphics, const SpriteMap& glyphs, const LockAnimation& animation,
               const bool still) {
  const int height = graphics.height();
  for (const Tile& tile : animation.tiles()) {
    // Animations run on unclamped, so a tile can overshoot its fade.
    const float alpha = std::clamp(Drawn(tile, TileProperty::Alpha, tile.alpha, still), 0.0f, 1.0f);
    glyphs.draw(graphics, tile.glyph, ScreenX(Drawn(tile, TileProperty::X, tile.x, still)),
                ScreenY(Drawn(tile, TileProperty::Y, tile.y, still), height), alpha);
  }
}

void DrawLeaving(Graphics& graphics, const SpriteMap& glyphs, const LockAnimation& animation) {
  const int height = graphics.height();
  for (const LockAnimation::LeavingGlyph& glyph : animation.leaving()) {
    const double progress = (animation.time() - glyph.start_time) / LockAnimation::kLeavingMs;
    if (progress < 0 || progress >= 1) {
      continue;
    }
    const auto gone = static_cast<float>(progress);
    const float x = glyph.column ? glyph.x : glyph.x - gone;
    const float y = glyph.column ? glyph.y + gone : glyph.y;
    glyphs.draw(graphics, glyph.glyph, ScreenX(x), ScreenY(y, height), 1.0f - gone);
  }
}

}  // namespace

void DrawLockBoard(Graphics& graphics, const SpriteMap& glyphs, const LockAnimation& animation,
                   const bool still) {
  const int bottom = graphics.height() - kBottomMargin + kCellSize;
  graphics.enable_clipping({kLockLeft, bottom - kBoardRows * kCellSize},
                           {kLockLeft + kBoardRows * kCellSize, bottom});
  DrawTiles(graphics, glyphs, animation, still);
  if (!still) {
    DrawLeaving(graphics, glyphs, animation);
  }
  graphics.disable_clipping();
}

void DrawCursor(Graphics& graphics, const SpriteMap& glyphs, const LockPuzzle& lock,
                const LockAnimation& animation, const bool armed, const bool still) {
  if (lock.empty()) {
    return;
  }
  const double shake = animation.shaking() && !still
                           ? kShakePixels * std::sin(animation.shake_ms() / kShakePeriodMs)
                           : 0.0;
  const int x = static_cast<int>(kLockLeft + kCellSize * lock.cursor_x() + shake);
  const int y = graphics.height() - kBottomMargin - kCellSize * lock.cursor_y();
  const float alpha =
      static_cast<float>(std::sin(animation.time() / kPulsePeriodMs) * kPulseDepth + kPulseMiddle);
  glyphs.draw(graphics, armed ? kArmedCursorCell : kCursorCell, x, y, alpha);
}

}  // namespace talmeth
