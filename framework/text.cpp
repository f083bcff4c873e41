/*
 * Draws a string byte by byte, blitting one fixed-size cell for each. The alignment only sets
 * where the pen starts; from there it moves right by one cell width per byte, or to a new line.
 */
#include "framework/text.h"

#include <utility>

#include "framework/graphics.h"

namespace {

constexpr int kCellsPerRow = 16;
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 126;
constexpr unsigned char kLineFeed = 10;

// Column and row of the glyph cell; anything unprintable uses the space cell.
Graphics::Point glyph_cell(unsigned char c) {
  if (c < kFirstPrintable || c > kLastPrintable) {
    return Graphics::Point{0, 0};
  }
  // The column needs no subtraction because 32 is a multiple of 16: 'A' (65) gives column 1, row
  // 2.
  return Graphics::Point{c % kCellsPerRow, (c - kFirstPrintable) / kCellsPerRow};
}

}  // namespace

Text::Text(std::string file, int width, int height)
    : file(std::move(file)), width(width), height(height) {}

void Text::draw(Graphics& graphics, const std::string& text, int x, int y,
                Alignment alignment) const {
  const auto length = static_cast<int>(text.size());
  int pen_x = x;
  if (alignment == Alignment::Center) {
    // The halving comes first and rounds down: four cells of width 7 shift by 12, not 14.
    pen_x = x - (width / 2) * length;
  } else if (alignment == Alignment::Right) {
    pen_x = x - width * length;
  }
  int pen_y = y;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    const Graphics::Point cell = glyph_cell(c);
    graphics.blit(file, Graphics::Rect{cell.x * width, cell.y * height, width, height},
                  Graphics::Rect{pen_x, pen_y, width, height});
    // By now the line feed has been drawn as a space cell; only the pen's next position differs.
    if (c == kLineFeed && alignment == Alignment::Left) {
      pen_x = x;
      pen_y += height;
    } else {
      pen_x += width;
    }
  }
}
