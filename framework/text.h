#pragma once

#include <string>

class Graphics;

// Bitmap text from a font sheet of 16 cells per row, row r holding the
// character codes 32 + 16r to 47 + 16r.
class Text {
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  Text(std::string file, int width, int height);

  // Bytes outside 32..126 draw the space cell. A line feed breaks the line
  // only in left-aligned text; centred and right-aligned text is placed by
  // the byte length of the whole string.
  void draw(Graphics& graphics, const std::string& text, int x, int y, Alignment alignment) const;

 private:
  std::string file;
  int width;
  int height;
};
