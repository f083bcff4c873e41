#pragma once

class Graphics;

// A rectangle in floating-point coordinates.
class Rect {
 public:
  Rect() = default;
  // Note the argument order differs from the member order.
  Rect(double left, double top, double right, double bottom);

  // Rectangles that only touch do not intersect.
  bool intersect(const Rect& other) const;
  // The edges belong to the rectangle.
  bool contains(double x, double y) const;
  // Draws the rectangle shifted by minus the offset (a scroll position).
  void draw(Graphics& graphics, int xoff, int yoff, unsigned int colour, bool filled) const;

  double top = 0;
  double left = 0;
  double right = 0;
  double bottom = 0;
};
