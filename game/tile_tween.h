#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/model/lock_puzzle.h"

namespace talmeth {

// A property running linearly from `from` to `to`, unclamped, from the
// screen time start_time on.
struct PropertyAnimation {
  float from = 0;
  float to = 0;
  float duration = 0;
  double start_time = 0;
};

// What of a tile an animation moves.
enum class TileProperty { X, Y, Alpha };

// One drawable glyph of the lock, positioned in cells: x from the left
// column, y from the bottom row. Stands outside the grid while it flies in.
struct Tile {
  float x = 0;
  float y = 0;
  int glyph = 0;
  float alpha = 1;
  // At most one animation per property, in the slot of its TileProperty.
  std::array<std::optional<PropertyAnimation>, 3> animations;

  const std::optional<PropertyAnimation>& animation(TileProperty property) const {
    return animations[static_cast<std::size_t>(property)];
  }
};

// How long a tile takes to move one cell, or to fade.
constexpr float kTileAnimationMs = 150;

// One still, opaque tile per cell of the lock, row by row from the bottom.
std::vector<Tile> LaidOut(const LockPuzzle& lock);

// Starts (or restarts) the animation of one property of the tile from its
// current value at screen time `time`.
void Animate(Tile& tile, TileProperty property, float target, float duration_ms, double time);

// Sets every animated property to its value at screen time `time`; an
// animation that has ended holds its target.
void EvaluateAnimations(std::vector<Tile>& tiles, double time);

// Sets the cursor's line of the lock moving one cell in the direction,
// fading out, and the shifted line's glyphs flying in from one cell beyond
// the grid. The tiles are the lock's as LaidOut gave them.
void AnimateShift(std::vector<Tile>& tiles, const LockPuzzle& lock, LockPuzzle::Direction direction,
                  double time);

// One step of the opening sweep of a lock `width` columns wide: columns
// first, left to right, each rising a cell and dimming to half; then rows,
// bottom to top, each sliding a cell left and fading out, each line over
// `duration_ms` from screen time `time` on.
void AnimateSweepStep(std::vector<Tile>& tiles, int width, int step, double time,
                      float duration_ms);

}  // namespace talmeth
