/*
 * Draws numbered cells of a sheet. Each draw method turns the cell number into a source rectangle
 * and passes it to a different Graphics blit, with a destination of the same size, so cells are
 * never scaled here. When there is no source rectangle, the call draws nothing.
 */
#include "framework/spritemap.h"

#include <optional>
#include <utility>

#include "framework/graphics.h"

namespace {

// The source rectangle of cell n. A sheet without columns has no cells:
// dividing by its column count would be undefined.
std::optional<Graphics::Rect> cell(int n, int columns, int width, int height) {
  if (columns <= 0) {
    return std::nullopt;
  }
  // With 8 columns of 16 by 16 cells, n = 10 is column 2, row 1, so the source starts at (32, 16).
  // The row count is not known here, so keeping n within the sheet is up to the caller.
  return Graphics::Rect{(n % columns) * width, (n / columns) * height, width, height};
}

}  // namespace

SpriteMap::SpriteMap(std::string file, int columns, int width, int height)
    : file(std::move(file)), columns(columns), width(width), height(height) {}

void SpriteMap::draw(Graphics& graphics, int n, int x, int y) const {
  if (const auto source = cell(n, columns, width, height)) {
    graphics.blit(file, *source, Graphics::Rect{x, y, width, height});
  }
}

void SpriteMap::draw(Graphics& graphics, int n, int x, int y, float alpha) const {
  if (const auto source = cell(n, columns, width, height)) {
    graphics.blit_alpha(file, *source, Graphics::Rect{x, y, width, height}, alpha);
  }
}

void SpriteMap::draw_flip(Graphics& graphics, int n, int x, int y, bool flip_h, bool flip_v) const {
  if (const auto source = cell(n, columns, width, height)) {
    graphics.blit_flip(file, *source, Graphics::Rect{x, y, width, height}, flip_h, flip_v);
  }
}

void SpriteMap::draw_rot(Graphics& graphics, int n, int x, int y, float angle, int cx,
                         int cy) const {
  if (const auto source = cell(n, columns, width, height)) {
    graphics.blit_rot(file, *source, Graphics::Rect{x, y, width, height}, angle,
                      Graphics::Point{cx, cy});
  }
}
