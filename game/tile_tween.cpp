#include "game/tile_tween.h"

#include <algorithm>

namespace talmeth {

namespace {

using Direction = LockPuzzle::Direction;

// How much of a column that has risen in the opening sweep still shows until
// its rows leave.
constexpr float kSweptColumnAlpha = 0.5F;

constexpr TileProperty kProperties[] = {TileProperty::X, TileProperty::Y, TileProperty::Alpha};

float& Property(Tile& tile, const TileProperty property) {
  switch (property) {
    case TileProperty::X:
      return tile.x;
    case TileProperty::Y:
      return tile.y;
    case TileProperty::Alpha:
      break;
  }
  return tile.alpha;
}

// An animation ends at its target: the tiles of the opening sweep stand
// still once their line has gone.
float Evaluate(const PropertyAnimation& animation, double time) {
  if (animation.duration <= 0) {
    return animation.to;
  }
  const double progress = std::min((time - animation.start_time) / animation.duration, 1.0);
  return static_cast<float>(animation.from + progress * (animation.to - animation.from));
}

}  // namespace

std::vector<Tile> LaidOut(const LockPuzzle& lock) {
  std::vector<Tile> tiles;
  for (int r = 0; r < lock.height(); ++r) {
    for (int c = 0; c < lock.width(); ++c) {
      Tile tile;
      tile.x = static_cast<float>(c);
      tile.y = static_cast<float>(r);
      tile.glyph = lock.GetGlyph(c, r);
      tiles.push_back(tile);
    }
  }
  return tiles;
}

void Animate(Tile& tile, const TileProperty property, float target, float duration_ms,
             double time) {
  tile.animations[static_cast<std::size_t>(property)] =
      PropertyAnimation{Property(tile, property), target, duration_ms, time};
}

void EvaluateAnimations(std::vector<Tile>& tiles, double time) {
  for (Tile& tile : tiles) {
    for (const TileProperty property : kProperties) {
      if (const std::optional<PropertyAnimation>& animation = tile.animation(property)) {
        Property(tile, property) = Evaluate(*animation, time);
      }
    }
  }
}

void AnimateShift(std::vector<Tile>& tiles, const LockPuzzle& lock, Direction direction,
                  double time) {
  LockPuzzle shifted = lock;
  shifted.Shift(direction);

  const bool vertical = LockPuzzle::Vertical(direction);
  const TileProperty axis = vertical ? TileProperty::Y : TileProperty::X;
  const float column = static_cast<float>(lock.cursor_x());
  const float row = static_cast<float>(lock.cursor_y());
  const float step = (direction == Direction::Up || direction == Direction::Right) ? 1.0f : -1.0f;
  for (Tile& tile : tiles) {
    if (vertical ? tile.x == column : tile.y == row) {
      Animate(tile, axis, (vertical ? tile.y : tile.x) + step, kTileAnimationMs, time);
      Animate(tile, TileProperty::Alpha, 0, kTileAnimationMs, time);
    }
  }

  // The new glyphs of the line all enter from one cell beyond the grid.
  const int length = vertical ? lock.height() : lock.width();
  const float entry = step > 0 ? (vertical ? static_cast<float>(length) : -1.0f)
                               : (vertical ? -1.0f : static_cast<float>(length));
  for (int k = 0; k < length; ++k) {
    Tile tile;
    tile.x = vertical ? column : entry;
    tile.y = vertical ? entry : row;
    tile.glyph =
        vertical ? shifted.GetGlyph(lock.cursor_x(), k) : shifted.GetGlyph(k, lock.cursor_y());
    tile.alpha = 0;
    Animate(tile, axis, static_cast<float>(k), kTileAnimationMs, time);
    Animate(tile, TileProperty::Alpha, 1, kTileAnimationMs, time);
    tiles.push_back(tile);
  }
}

// Every line is set moving once, when its step begins, and stops where its
// animation ends, so each one leaves at the same pace and the rows are still
// there to be seen when their steps come.
void AnimateSweepStep(std::vector<Tile>& tiles, int width, int step, double time,
                      float duration_ms) {
  if (width == 0) {
    return;
  }
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    Tile& tile = tiles[i];
    // The tiles stand as LaidOut laid them out, row by row from the bottom,
    // though the column steps have moved them.
    const int column = static_cast<int>(i) % width;
    const int row = static_cast<int>(i) / width;
    if (step < width && column == step) {
      Animate(tile, TileProperty::Y, tile.y + 1, duration_ms, time);
      Animate(tile, TileProperty::Alpha, kSweptColumnAlpha, duration_ms, time);
    } else if (step >= width && row == step - width) {
      Animate(tile, TileProperty::X, tile.x - 1, duration_ms, time);
      Animate(tile, TileProperty::Alpha, 0, duration_ms, time);
    }
  }
}

}  // namespace talmeth
