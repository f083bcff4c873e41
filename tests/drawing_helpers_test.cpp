/*
 * Checks sprites, text, the backdrop and rectangles by drawing them and reading the screen back as
 * letters. The picture tests first write a small sheet under the content folder, then build the
 * drawing object from the bare file name, draw through the fixture's graphics, and compare pixels
 * with a string in which "." is an empty pixel and "/" starts a new row. Fixtures differ mainly in
 * screen size and in the sheet they prepare. The tests of Rect's fields, intersect and contains
 * work on numbers alone and need no screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/backdrop.h"
#include "framework/graphics.h"
#include "framework/rect.h"
#include "framework/spritemap.h"
#include "framework/text.h"
#include "tests/drawing_testing.h"

namespace {

using drawing_testing::ContentFolder;
using drawing_testing::DrawingTest;
using drawing_testing::kRed;
using drawing_testing::pixels;
using drawing_testing::save_png;
using drawing_testing::save_sheet;

// The count must not be negative: the cast would turn -1 into a huge size and std::string would
// throw.
std::string run(char letter, int count) {
  return std::string(static_cast<std::size_t>(count), letter);
}

struct SpriteCase {
  const char* name;
  std::function<void(Graphics&, const SpriteMap&)> draw;
  const char* expected;  // the top-left 4 by 3 pixels
};

// Cells of 2 by 2 pixels, two to a row: cell 0 is "RG/YC", cell 1 "BW/MR".
class SpriteMapTest : public DrawingTest, public ::testing::WithParamInterface<SpriteCase> {
 protected:
  // An override replaces the base SetUp, so the base one has to be called here for the screen to
  // exist.
  void SetUp() override {
    DrawingTest::SetUp();
    save_png(ContentFolder::file("sheet.png"), "RGBW/YCMR");
  }

  // Members are built before SetUp writes sheet.png, so these cases count on the file being read
  // later than in the SpriteMap constructor.
  const SpriteMap sprites{"sheet.png", 2, 2, 2};
};

TEST_P(SpriteMapTest, DrawsTheNumberedCell) {
  const SpriteCase& c = GetParam();
  c.draw(*graphics, sprites);
  // Four by three pixels is larger than a cell, so spill to the right of or below the sprite shows
  // up too.
  EXPECT_EQ(area(4, 3), c.expected);
}

// With two cells to a row, cell 2 falls in column 0 of a second row, which a sheet two pixels high
// lacks. Flips mirror within the cell: "BW/MR" turns into "WB/RM" left to right, and "RG/YC" into
// "YC/RG" top to bottom.
const SpriteCase kSpriteCases[] = {
    {"FirstCell", [](Graphics& g, const SpriteMap& s) { s.draw(g, 0, 0, 0); }, "RG../YC../...."},
    {"SecondCellAtAPlace", [](Graphics& g, const SpriteMap& s) { s.draw(g, 1, 2, 1); },
     "..../..BW/..MR"},
    {"CellBeyondTheSheet", [](Graphics& g, const SpriteMap& s) { s.draw(g, 2, 0, 0); },
     "..../..../...."},
    {"NegativeCellIsLeftOfTheSheet", [](Graphics& g, const SpriteMap& s) { s.draw(g, -1, 0, 0); },
     "..../..../...."},
    {"Opaque", [](Graphics& g, const SpriteMap& s) { s.draw(g, 1, 0, 0, 1.0F); }, "BW../MR../...."},
    {"Invisible", [](Graphics& g, const SpriteMap& s) { s.draw(g, 1, 0, 0, 0.0F); },
     "..../..../...."},
    {"FlippedLeftRight",
     [](Graphics& g, const SpriteMap& s) { s.draw_flip(g, 1, 0, 0, true, false); },
     "WB../RM../...."},
    {"FlippedTopBottom",
     [](Graphics& g, const SpriteMap& s) { s.draw_flip(g, 0, 0, 0, false, true); },
     "YC../RG../...."},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SpriteMap, SpriteMapTest, ::testing::ValuesIn(kSpriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, SpriteCellsCountRowByRow) {
  save_png(ContentFolder::file("row.png"), "RRRRRRRR/BGBBBBBB");
  const SpriteMap sprites{"row.png", 8, 1, 1};
  // Cell 9 of 8 columns is column 1 of row 1, the sheet's only green pixel; cell 7 is still in row
  // 0.
  sprites.draw(*graphics, 9, 0, 0);
  sprites.draw(*graphics, 7, 1, 0);
  sprites.draw(*graphics, -1, 2, 0);
  sprites.draw(*graphics, -9, 3, 0);
  EXPECT_EQ(area(5, 1), "GR...");
}

TEST_F(DrawingTest, SpriteSheetWithoutColumnsDrawsNothing) {
  save_png(ContentFolder::file("sheet.png"), "RG/BW");
  const SpriteMap sprites{"sheet.png", 0, 1, 1};
  sprites.draw(*graphics, 1, 0, 0);
  sprites.draw(*graphics, 1, 0, 0, 1.0F);
  sprites.draw_flip(*graphics, 1, 0, 0, true, true);
  sprites.draw_rot(*graphics, 1, 0, 0, 1.0F, 0, 0);
  // Any character other than "." or the row separator would be a drawn pixel.
  EXPECT_EQ(screen().find_first_not_of("./"), std::string::npos) << screen();
}

TEST_F(DrawingTest, SpriteTurnsClockwiseAboutAPointOfTheCell) {
  use_opengl();
  save_png(ContentFolder::file("sheet.png"), "RGBW/YCMR");
  const SpriteMap sprites{"sheet.png", 2, 2, 2};
  // A quarter turn, pi / 2. Cell 1 pivots on its centre and stays in place at 2,1, with "BW/MR"
  // becoming "MB/RW".
  sprites.draw_rot(*graphics, 1, 2, 1, 1.5707963F, 1, 1);
  // Here the pivot is the cell's top-left corner, which stays at 2,1, so the cell swings to the
  // left into columns 0 and 1 as "YR/CG".
  sprites.draw_rot(*graphics, 0, 2, 1, 1.5707963F, 0, 0);
  EXPECT_EQ(area(4, 3), "..../YRMB/CGRW");
}

// A font of 16 cells to a row: the space cell is yellow, "A" red, "B" green,
// every other cell empty.
class TextTest : public DrawingTest {
 protected:
  static constexpr int kScreenWidth = 160;
  static constexpr int kScreenHeight = 56;
  static constexpr int kGlyphHeight = 16;

  // Opens a larger screen in place of the default one; 56 rows leave room for two 16-pixel lines
  // starting at y 20.
  void SetUp() override { open(kScreenWidth, kScreenHeight); }

  // The sheet's 96 cells stand for codes 32 to 127. "A" is 65, so it goes to column 65 % 16 = 1
  // and row (65 - 32) / 16 = 2.
  static void save_font(const std::string& name, int width) {
    save_sheet(ContentFolder::file(name), 16, 6, width, kGlyphHeight,
               {{0, 0, 'Y'}, {'A' % 16, ('A' - 32) / 16, 'R'}, {'B' % 16, ('B' - 32) / 16, 'G'}});
  }

  std::string row(int x, int y, int length) const { return pixels(*graphics, x, y, length, 1); }
};

TEST_F(TextTest, CentredAndRightAlignedTextIsPlacedByItsByteLength) {
  save_font("font8.png", 8);
  const Text text{"font8.png", 8, kGlyphHeight};
  const std::string ab = "." + run('R', 8) + run('G', 8) + ".";

  // Two bytes of 8 pixels make 16, so centred text starts at 128 - 8 = 120 and right-aligned text
  // at 128 - 16 = 112. The strips begin one pixel earlier to catch a shift.
  text.draw(*graphics, "AB", 128, 0, Text::Alignment::Center);
  EXPECT_EQ(row(119, 0, 18), ab);
  // Without this the previous text would still show inside the next strip.
  graphics->clear();
  text.draw(*graphics, "AB", 128, 0, Text::Alignment::Right);
  EXPECT_EQ(row(111, 0, 18), ab);
  graphics->clear();
  text.draw(*graphics, "AB", 128, 0, Text::Alignment::Left);
  EXPECT_EQ(row(127, 0, 18), ab);
}

TEST_F(TextTest, CentringHalvesTheGlyphWidthBeforeMultiplying) {
  save_font("font7.png", 7);
  const Text text{"font7.png", 7, kGlyphHeight};
  // Half of 7 is 3 in integers, and 3 bytes make 9, so the text starts at 91. Halving the full 21
  // would give 10 and start it at 90.
  text.draw(*graphics, "AAB", 100, 0, Text::Alignment::Center);
  EXPECT_EQ(row(90, 0, 23), "." + run('R', 14) + run('G', 7) + ".");
}

TEST_F(TextTest, LineFeedBreaksOnlyLeftAlignedText) {
  save_font("font8.png", 8);
  const Text text{"font8.png", 8, kGlyphHeight};

  // The line feed itself still draws a space cell after "A"; "B" then returns to x 10, one glyph
  // height down at y 36.
  text.draw(*graphics, "A\nB", 10, 20, Text::Alignment::Left);
  EXPECT_EQ(row(9, 20, 18), "." + run('R', 8) + run('Y', 8) + ".");
  EXPECT_EQ(row(9, 35, 18), "." + run('R', 8) + run('Y', 8) + ".");
  EXPECT_EQ(row(9, 36, 18), "." + run('G', 8) + run('.', 9));

  const std::string one_line = "." + run('R', 8) + run('Y', 8) + run('G', 8) + ".";
  graphics->clear();
  // The line feed counts as a byte of width here: 3 * 4 = 12 puts the start at 28, and right
  // alignment puts it at 40 - 24 = 16.
  text.draw(*graphics, "A\nB", 40, 20, Text::Alignment::Center);
  EXPECT_EQ(row(27, 20, 26), one_line);
  EXPECT_EQ(row(0, 36, kScreenWidth), run('.', kScreenWidth));
  graphics->clear();
  text.draw(*graphics, "A\nB", 40, 20, Text::Alignment::Right);
  EXPECT_EQ(row(15, 20, 26), one_line);
  EXPECT_EQ(row(0, 36, kScreenWidth), run('.', kScreenWidth));
}

TEST_F(TextTest, BytesOutsidePrintableAsciiDrawTheSpaceCell) {
  save_font("font2.png", 2);
  const Text text{"font2.png", 2, kGlyphHeight};
  // Five bytes lie between the letters, hence ten yellow pixels. 0x7F has a cell of its own in the
  // sheet, left empty by save_font, so yellow there proves the space cell was used.
  text.draw(*graphics, "A\x7F\x80\xFF\x01\tB", 0, 0, Text::Alignment::Left);
  EXPECT_EQ(row(0, 0, 15), "RR" + run('Y', 10) + "GG.");
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
  save_font("font2.png", 2);
  const Text text{"font2.png", 2, kGlyphHeight};
  text.draw(*graphics, "", 0, 0, Text::Alignment::Left);
  text.draw(*graphics, "", 80, 0, Text::Alignment::Center);
  EXPECT_EQ(row(0, 0, kScreenWidth), run('.', kScreenWidth));
}

TEST_F(DrawingTest, BackdropCoversTheWholeScreen) {
  save_png(ContentFolder::file("backdrop.png"), "RG/BW");
  Backdrop backdrop{"backdrop.png"};
  backdrop.update();
  backdrop.draw(*graphics);
  // The 2 by 2 picture is stretched over 8 by 6 pixels, so one source pixel covers 4 by 3.
  EXPECT_EQ(screen(), "RRRRGGGG/RRRRGGGG/RRRRGGGG/BBBBWWWW/BBBBWWWW/BBBBWWWW");
}

TEST(RectTest, ConstructorTakesLeftTopRightBottom) {
  const Rect rect(1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(rect.left, 1.0);
  EXPECT_EQ(rect.top, 2.0);
  EXPECT_EQ(rect.right, 3.0);
  EXPECT_EQ(rect.bottom, 4.0);
  const Rect empty;
  EXPECT_EQ(empty.left + empty.top + empty.right + empty.bottom, 0.0);
}

TEST(RectTest, RectanglesThatOnlyTouchDoNotIntersect) {
  struct Case {
    Rect other;
    bool intersects;
  };
  const Rect square(0, 0, 10, 10);
  const Case cases[] = {
      {Rect(10, 0, 20, 10), false},  {Rect(-10, 0, 0, 10), false},  {Rect(0, 10, 10, 20), false},
      {Rect(0, -10, 10, 0), false},  {Rect(10, 10, 20, 20), false}, {Rect(9.5, 0, 20, 10), true},
      {Rect(0, 9.5, 10, 20), true},  {Rect(2, 2, 3, 3), true},      {Rect(-5, -5, 15, 15), true},
      {Rect(20, 20, 30, 30), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(square.intersect(c.other), c.intersects)
        << c.other.left << "," << c.other.top << "," << c.other.right << "," << c.other.bottom;
    // Swapping the two rectangles must not change the answer.
    EXPECT_EQ(c.other.intersect(square), c.intersects);
  }
}

TEST(RectTest, PointsOnTheEdgesAreContained) {
  struct Case {
    double x;
    double y;
    bool contained;
  };
  // Unlike intersect, contains counts the edges: 10,10 is inside, though a rectangle starting at
  // that corner does not intersect the square.
  const Rect square(0, 0, 10, 10);
  const Case cases[] = {
      {0, 0, true},      {10, 10, true},    {10, 5, true},     {5, 0, true},      {5, 5, true},
      {10.01, 5, false}, {5, -0.01, false}, {-0.01, 5, false}, {5, 10.01, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(square.contains(c.x, c.y), c.contained) << c.x << "," << c.y;
  }
  // A default Rect is the single point 0,0, and inclusive edges make it contain that point.
  EXPECT_TRUE(Rect().contains(0, 0));
}

class RectDrawTest : public DrawingTest {
 protected:
  void SetUp() override { open(24, 12); }
};

TEST_F(RectDrawTest, CoordinatesAreTruncatedAndTheFarCornerExcluded) {
  // Truncation gives 10,5 to 20,9, and the far corner is left out, so columns 10 to 19 and rows 5
  // to 8 are filled. Rounding would have started at column 11.
  Rect(10.7, 5.2, 20.9, 9.9).draw(*graphics, 0, 0, kRed, true);
  EXPECT_EQ(pixels(*graphics, 9, 4, 12, 6),
            "............"
            "/.RRRRRRRRRR."
            "/.RRRRRRRRRR."
            "/.RRRRRRRRRR."
            "/.RRRRRRRRRR."
            "/............");
}

TEST_F(RectDrawTest, OffsetIsSubtracted) {
  // Taking 10,5 away moves the rectangle to the screen's corner at the same 10 by 4 size; false as
  // the last argument draws only a one-pixel outline.
  Rect(10.7, 5.2, 20.9, 9.9).draw(*graphics, 10, 5, kRed, false);
  EXPECT_EQ(pixels(*graphics, 0, 0, 11, 5),
            "RRRRRRRRRR."
            "/R........R."
            "/R........R."
            "/RRRRRRRRRR."
            "/...........");
}

}  // namespace
