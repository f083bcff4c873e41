#pragma once

#include <string>

class Graphics;

// Numbered cells of a sprite sheet, counted row by row from the top-left
// cell 0. Holds only the sheet's file name; Graphics loads and caches it.
class SpriteMap {
 public:
  SpriteMap(std::string file, int columns, int width, int height);

  void draw(Graphics& graphics, int n, int x, int y) const;
  void draw(Graphics& graphics, int n, int x, int y, float alpha) const;
  void draw_flip(Graphics& graphics, int n, int x, int y, bool flip_h, bool flip_v) const;
  // angle in radians, clockwise, about (cx, cy) relative to the cell's corner.
  void draw_rot(Graphics& graphics, int n, int x, int y, float angle, int cx, int cy) const;

 private:
  std::string file;
  int columns;
  int width;
  int height;
};
