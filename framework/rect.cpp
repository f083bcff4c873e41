#include "framework/rect.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics.h"

namespace {

// Truncates toward zero; a coordinate beyond int's range is held at a limit
// far off screen instead of overflowing the conversion.
int truncate(double value) {
  constexpr double kLimit = 1073741824.0;
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

Rect::Rect(double left, double top, double right, double bottom)
    : top(top), left(left), right(right), bottom(bottom) {}

bool Rect::intersect(const Rect& other) const {
  return other.right > left && right > other.left && other.bottom > top && bottom > other.top;
}

bool Rect::contains(double x, double y) const {
  return left <= x && x <= right && top <= y && y <= bottom;
}

void Rect::draw(Graphics& graphics, int xoff, int yoff, unsigned int colour, bool filled) const {
  const Graphics::Point from{truncate(left - xoff), truncate(top - yoff)};
  const Graphics::Point to{truncate(right - xoff), truncate(bottom - yoff)};
  graphics.draw_rect(from, to, colour, filled);
}
