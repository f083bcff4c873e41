// The content files as their users rely on them: every picture, sound and
// music file loads through SDL2_image or SDL2_mixer and has the size and cell
// grid that the screens draw from.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/palette.h"
#include "game/puzzle_layout.h"

namespace {

using talmeth::kGateCount;
using talmeth::layout::kArmedCursorCell;
using talmeth::layout::kCursorCell;
using talmeth::layout::kGlyphRows;
using talmeth::layout::kMessageHeight;
using talmeth::layout::kMessageWidth;
using talmeth::layout::kScreenHeight;
using talmeth::layout::kScreenWidth;
namespace layout = talmeth::layout;
namespace palette = talmeth::palette;

// The sizes and cell numbers below come from the layout header that the screens use, so a change
// there changes what these tests demand of the pictures.
constexpr int kCharWidth = layout::kFontWidth;
constexpr int kCharHeight = layout::kFontHeight;
constexpr int kCharsPerRow = layout::kFontColumns;
constexpr int kFirstChar = layout::kFontFirstChar;
// From '!' to '~', both included: printable ASCII without the space, which has its own test
// because its cell must be blank.
constexpr int kFirstPrintable = 33;
constexpr int kLastPrintable = 126;
constexpr int kGlyphCell = layout::kCellSize;
constexpr int kGlyphsPerRow = layout::kGlyphColumns;
constexpr int kFirstGlyph = layout::kFirstGlyph;
constexpr int kLastGlyph = layout::kFirstGlyph + layout::kGlyphKinds - 1;
constexpr int kFirstEmblem = layout::kFirstEmblemCell;
constexpr int kOpenMessage = layout::kMessageOpen;
constexpr int kClosedMessage = layout::kMessageClosed;
constexpr int kFirstGoalWord = layout::kFirstGoalMessage;
// The last cell is counted in, hence the - 1. Two gates of three lines starting at cell 4 would
// end at 4 + 6 - 1 = 9.
constexpr int kLastGoalWord = kFirstGoalWord + layout::kGoalGates * layout::kGoalLines - 1;
constexpr int kStuckMessage = layout::kMessageStuck;
constexpr int kFirstRuleLine = layout::kRuleFirstMessage;
constexpr int kLastRuleLine = kFirstRuleLine + layout::kRuleLines - 1;
constexpr int kMessageCount = layout::kMessageCells;
constexpr double kMinMusicSeconds = 60.0;
constexpr double kMaxSoundSeconds = 2.0;
// A sound that starts or ends further from silence than this clicks.
constexpr int kClickThreshold = 328;  // 1 % of full scale
constexpr std::uint8_t kOpaque = 255;

// Names are relative to content/, so a name that starts with ".." climbs out of it, as the paths
// from ThemeIcon do.
std::string ContentPath(const std::string& name) {
  return std::string(TALMETH_SOURCE_DIR) + "/content/" + name;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An image as 8-bit RGBA pixels, read through SDL2_image like the game does.
class Picture {
 public:
  // Whatever format the file has, the pixels end up as RGBA32, whose bytes lie in memory as red,
  // green, blue, alpha on any byte order; pixel() and its callers count on that. A failed load or
  // conversion leaves the surface null, which loaded() reports.
  explicit Picture(const std::string& name) {
    const Surface loaded(IMG_Load(ContentPath(name).c_str()));
    if (!loaded) {
      // Copied into a string at once, because SDL keeps the message in a buffer that later errors
      // overwrite.
      error = IMG_GetError();
      return;
    }
    surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }

  // To be asserted before any method that reads size or pixels: those dereference the surface
  // without a check.
  bool loaded() const { return surface != nullptr; }
  const std::string& load_error() const { return error; }
  int width() const { return surface->w; }
  int height() const { return surface->h; }

  std::uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }
  // 0xRRGGBB
  std::uint32_t rgb(int x, int y) const {
    const std::uint8_t* const p = pixel(x, y);
    // Bytes 0x12, 0x34, 0x56 give 0x123456. Alpha is dropped, so a clear pixel still yields the
    // colour stored under it.
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }

  // The pixels of one cell, row by row, four bytes each.
  std::vector<std::uint8_t> cell(int x0, int y0, int w, int h) const {
    std::vector<std::uint8_t> bytes;
    // Copied a row at a time, because the next row of the cell lies a whole pitch further on. The
    // result holds alpha and also the colour of clear pixels, so two cells that look the same can
    // still compare as different. The cell must lie inside the picture.
    for (int y = y0; y < y0 + h; ++y) {
      const std::uint8_t* row = pixel(x0, y);
      bytes.insert(bytes.end(), row, row + 4 * w);
    }
    return bytes;
  }

  // Only alpha counts: colour stored under fully clear pixels does not make a cell drawn, while a
  // single faint pixel does.
  bool cell_blank(int x0, int y0, int w, int h) const {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        if (alpha(x, y) != 0) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  // The pitch is in bytes and may be more than 4 * width, so rows are stepped by it. With a pitch
  // of 64, pixel (2, 1) is at byte 64 + 8 = 72. The coordinates are not checked against the size.
  const std::uint8_t* pixel(int x, int y) const {
    return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + 4 * x;
  }

  Surface surface;
  std::string error;
};

struct SheetCase {
  const char* name;
  int width;
  int height;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name for a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const SheetCase& sheet, std::ostream* out) { *out << sheet.name; }

class PictureSizes : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PictureSizes, LoadsWithTheSizeItsUsersRelyOn) {
  const SheetCase& expected = GetParam();
  const Picture picture(expected.name);
  // A fatal assertion, since width() and height() would dereference a null surface after a failed
  // load.
  ASSERT_TRUE(picture.loaded()) << expected.name << ": " << picture.load_error();
  EXPECT_EQ(picture.width(), expected.width) << expected.name;
  EXPECT_EQ(picture.height(), expected.height) << expected.name;
}

// The sheets are sized as columns times cell width by rows times cell height. The messages stand
// in a single column, so another message makes that sheet taller but not wider.
INSTANTIATE_TEST_SUITE_P(
    Content, PictureSizes,
    ::testing::Values(SheetCase{"title.png", kScreenWidth, kScreenHeight},
                      SheetCase{"terminal.png", kScreenWidth, kScreenHeight},
                      SheetCase{"trove.png", kScreenWidth, kScreenHeight},
                      SheetCase{"text.png", kCharsPerRow* kCharWidth, 6 * kCharHeight},
                      SheetCase{"magnetic.png", kCharsPerRow* kCharWidth, 6 * kCharHeight},
                      SheetCase{"glyphs.png", kGlyphsPerRow* kGlyphCell, kGlyphRows* kGlyphCell},
                      SheetCase{"messages.png", kMessageWidth, kMessageCount* kMessageHeight}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
      // "title.png" becomes "title".
      return name.substr(0, name.find('.'));
    });

TEST(Backgrounds, CoverTheWholeScreenWithoutHoles) {
  for (const char* name : {"title.png", "terminal.png", "trove.png"}) {
    const Picture picture(name);
    ASSERT_TRUE(picture.loaded()) << name;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // Stops at the first hole; a non-fatal check could report every pixel of a broken
        // background.
        ASSERT_EQ(picture.alpha(x, y), kOpaque) << name << " at " << x << "," << y;
      }
    }
  }
}

class FontSheet : public ::testing::TestWithParam<const char*> {
 protected:
  static std::vector<std::uint8_t> Char(const Picture& font, int code) {
    return font.cell(CharX(code), CharY(code), kCharWidth, kCharHeight);
  }
  // The column is taken from the code itself, not from its distance to the first character. The
  // two agree only while kFirstChar is a multiple of kCharsPerRow: with 16 columns from code 32,
  // 'A' (65) is in column 1 either way.
  static int CharX(int code) { return (code % kCharsPerRow) * kCharWidth; }
  // The division must come before the multiplication, as it drops the remainder to give a whole
  // row. With 16 columns from code 32, 'A' is (65 - 32) / 16 = row 2.
  static int CharY(int code) { return (code - kFirstChar) / kCharsPerRow * kCharHeight; }
};

TEST_P(FontSheet, EveryPrintableCharacterIsDrawnAndUnlikeTheOthers) {
  const Picture font(GetParam());
  ASSERT_TRUE(font.loaded()) << font.load_error();
  for (int code = kFirstPrintable; code <= kLastPrintable; ++code) {
    EXPECT_FALSE(font.cell_blank(CharX(code), CharY(code), kCharWidth, kCharHeight))
        << "character " << code << " ('" << static_cast<char>(code) << "') is blank";
    // Comparing only with lower codes takes each pair once, which makes 94 * 93 / 2 = 4371
    // comparisons a sheet.
    for (int other = kFirstPrintable; other < code; ++other) {
      EXPECT_NE(Char(font, code), Char(font, other))
          << "'" << static_cast<char>(code) << "' looks like '" << static_cast<char>(other) << "'";
    }
  }
}

// Bytes outside the printable range are drawn with the space cell, so it
// must show nothing.
TEST_P(FontSheet, SpaceIsEmpty) {
  const Picture font(GetParam());
  ASSERT_TRUE(font.loaded());
  EXPECT_TRUE(font.cell_blank(CharX(' '), CharY(' '), kCharWidth, kCharHeight));
}

// Letters are drawn over pictures: a pixel is either ink or a hole.
TEST_P(FontSheet, PixelsAreOpaqueOrClear) {
  const Picture font(GetParam());
  ASSERT_TRUE(font.loaded());
  // Goes over the whole sheet, so cells without a printable character are held to the rule as
  // well.
  for (int y = 0; y < font.height(); ++y) {
    for (int x = 0; x < font.width(); ++x) {
      const std::uint8_t a = font.alpha(x, y);
      ASSERT_TRUE(a == 0 || a == kOpaque) << GetParam() << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Content, FontSheet, ::testing::Values("text.png", "magnetic.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

class GlyphSheet : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests of this fixture can
  // read cells without checking the load again.
  void SetUp() override { ASSERT_TRUE(glyphs.loaded()) << glyphs.load_error(); }

  // Cells are numbered from 0 at the upper left, row by row. With 8 to a row, cell 10 is in column
  // 2 of row 1.
  static int CellX(int n) { return (n % kGlyphsPerRow) * kGlyphCell; }
  static int CellY(int n) { return (n / kGlyphsPerRow) * kGlyphCell; }
  std::vector<std::uint8_t> Cell(int n) const {
    return glyphs.cell(CellX(n), CellY(n), kGlyphCell, kGlyphCell);
  }
  bool Blank(int n) const { return glyphs.cell_blank(CellX(n), CellY(n), kGlyphCell, kGlyphCell); }

  // Every cell in [first, last] is drawn and no two are the same.
  void ExpectDrawnAndDistinct(int first, int last) const {
    // Non-fatal checks, so one run lists every blank cell and every pair of equal ones.
    for (int n = first; n <= last; ++n) {
      EXPECT_FALSE(Blank(n)) << "cell " << n << " is blank";
      for (int other = first; other < n; ++other) {
        EXPECT_NE(Cell(n), Cell(other)) << "cells " << n << " and " << other << " are the same";
      }
    }
  }

  Picture glyphs{"glyphs.png"};
};

TEST_F(GlyphSheet, SixGlyphsAreDrawnAndTellApart) {
  ExpectDrawnAndDistinct(kFirstGlyph, kLastGlyph);
}

TEST_F(GlyphSheet, EachGateHasItsOwnEmblem) {
  ExpectDrawnAndDistinct(kFirstEmblem, kFirstEmblem + kGateCount - 1);
}

TEST_F(GlyphSheet, CellZeroIsNoGlyph) { EXPECT_TRUE(Blank(0)); }

// The cursor, plain or armed for a shift, is drawn over the tile it marks:
// its frame must leave the glyph in the middle of the tile visible.
TEST_F(GlyphSheet, CursorsAreFramesWithAClearMiddle) {
  // The widest a frame may be. In a 16-pixel cell this leaves a middle of 10 by 10 that must be
  // clear. Only the outermost ring has to be opaque; the two rings inside it may be either.
  constexpr int kFrame = 3;
  for (const int cursor : {kCursorCell, kArmedCursorCell}) {
    SCOPED_TRACE(cursor);
    const int x0 = CellX(cursor);
    const int y0 = CellY(cursor);
    EXPECT_TRUE(glyphs.cell_blank(x0 + kFrame, y0 + kFrame, kGlyphCell - 2 * kFrame,
                                  kGlyphCell - 2 * kFrame));
    // One loop serves all four edges because the cell is square.
    for (int i = 0; i < kGlyphCell; ++i) {
      EXPECT_EQ(glyphs.alpha(x0 + i, y0), kOpaque) << "top edge at " << i;
      EXPECT_EQ(glyphs.alpha(x0 + i, y0 + kGlyphCell - 1), kOpaque) << "bottom edge at " << i;
      EXPECT_EQ(glyphs.alpha(x0, y0 + i), kOpaque) << "left edge at " << i;
      EXPECT_EQ(glyphs.alpha(x0 + kGlyphCell - 1, y0 + i), kOpaque) << "right edge at " << i;
    }
  }
  EXPECT_NE(Cell(kCursorCell), Cell(kArmedCursorCell));
}

// The solution pattern stands in the KEY panel, framed on every side inside
// the screen where the game widens the frame from.
TEST(KeyPanel, FrameRunsRoundThePatternOnEverySideInsideTheScreen) {
  constexpr std::uint32_t kEdge = palette::kBronzeD;
  constexpr int kLeft = layout::kSolutionLeft - 3;
  // kSolutionRight is one past the pattern's last column, so + 2 on the right mirrors - 3 on the
  // left. For a pattern from 100 up to 148 the edges are at 97 and 150, with two columns between
  // frame and pattern on both sides.
  constexpr int kRight = layout::kSolutionRight + 2;
  constexpr int kTop = layout::kPanelTop;
  // kPanelBottom is likewise one past the panel, hence the - 1 for the last row that belongs to
  // it.
  constexpr int kBottom = layout::kPanelBottom - 1;
  const Picture terminal("terminal.png");
  ASSERT_TRUE(terminal.loaded()) << terminal.load_error();
  for (int x = kLeft; x <= kRight; ++x) {
    EXPECT_EQ(terminal.rgb(x, kTop), kEdge) << "top edge at x " << x;
    EXPECT_EQ(terminal.rgb(x, kBottom), kEdge) << "bottom edge at x " << x;
  }
  for (int y = kTop; y <= kBottom; ++y) {
    EXPECT_EQ(terminal.rgb(kLeft, y), kEdge) << "left edge at y " << y;
    EXPECT_EQ(terminal.rgb(kRight, y), kEdge) << "right edge at y " << y;
  }
  // Inside the frame, around the pattern's cells, nothing of the frame.
  for (int y = kTop + 2; y < kBottom - 1; ++y) {
    // Starts two pixels in from the edge line, so the ring right beside the line is not looked at.
    // With edges at 97 and 150, columns 99 to 148 are checked, which takes in the pattern and one
    // column on either side.
    for (int x = kLeft + 2; x < kRight - 1; ++x) {
      ASSERT_NE(terminal.rgb(x, y), kEdge) << "at " << x << "," << y;
    }
  }
  // Needs its own check, because rgb() has no range check: a column past the right edge could read
  // pixels of the next row instead of failing.
  EXPECT_LT(kRight, kScreenWidth);
}

// terminal.png has an empty socket wherever the game draws a tile: on the
// lock's board, in the KEY panel and in the column of gates. A socket is a
// recess, dark along its upper and left edges and lit along the others; the
// emblem's mount overlaps the upper edges of the board's top row.
TEST(Terminal, HasASocketWhereverTheGameDrawsATile) {
  const Picture terminal("terminal.png");
  ASSERT_TRUE(terminal.loaded()) << terminal.load_error();
  // Takes the upper left corner of a cell and samples four points. In a 16-pixel cell they are (8,
  // 8) for the floor, (1, 8), (8, 14) and (14, 8) for three edges. The upper edge is not sampled,
  // since the mount covers it in the board's top row.
  const auto expect_socket = [&terminal](int x, int y, const std::string& where) {
    const int last = kGlyphCell - 2;
    const int middle = kGlyphCell / 2;
    EXPECT_EQ(terminal.rgb(x + middle, y + middle), palette::kNight) << where;
    EXPECT_EQ(terminal.rgb(x + 1, y + middle), palette::kInk) << where << ", left edge";
    EXPECT_EQ(terminal.rgb(x + middle, y + last), palette::kDusk) << where << ", lower edge";
    EXPECT_EQ(terminal.rgb(x + last, y + middle), palette::kDusk) << where << ", right edge";
  };
  // The y of the lowest row of cells. Rows are counted upwards from it: with 200 and 16-pixel
  // cells, row 2 starts at y 168. The KEY panel and the gates start from the same line, so their
  // rows are level with the board's.
  const int bottom = layout::kLockBottomRow;
  for (int row = 0; row < layout::kBoardRows; ++row) {
    // The board is square, so the row count also bounds the columns.
    for (int column = 0; column < layout::kBoardRows; ++column) {
      expect_socket(layout::kLockLeft + kGlyphCell * column, bottom - kGlyphCell * row,
                    "lock cell " + std::to_string(column) + "," + std::to_string(row));
    }
  }
  for (int row = 0; row < layout::kPanelRows; ++row) {
    for (int column = 0; column < layout::kKeyColumns; ++column) {
      expect_socket(layout::kSolutionLeft + kGlyphCell * column, bottom - kGlyphCell * row,
                    "KEY cell " + std::to_string(column) + "," + std::to_string(row));
    }
  }
  for (int gate = 0; gate < kGateCount; ++gate) {
    expect_socket(layout::kProgressX, bottom - kGlyphCell * gate, "gate " + std::to_string(gate));
  }
}

TEST(MessageSheet, StatusMessagesAreDrawnAndDiffer) {
  const Picture messages("messages.png");
  ASSERT_TRUE(messages.loaded()) << messages.load_error();
  const auto cell = [&messages](int n) {
    return messages.cell(0, n * kMessageHeight, kMessageWidth, kMessageHeight);
  };
  for (const int n : {kOpenMessage, kClosedMessage, kStuckMessage}) {
    EXPECT_FALSE(messages.cell_blank(0, n * kMessageHeight, kMessageWidth, kMessageHeight))
        << "message " << n;
  }
  // Three comparisons cover every pair of the three messages; a message pasted into the wrong cell
  // would pass the blank check above.
  EXPECT_NE(cell(kOpenMessage), cell(kClosedMessage));
  EXPECT_NE(cell(kStuckMessage), cell(kClosedMessage));
  EXPECT_NE(cell(kStuckMessage), cell(kOpenMessage));
}

TEST(MessageSheet, RuleOfClearingIsDrawnLineByLine) {
  const Picture messages("messages.png");
  ASSERT_TRUE(messages.loaded()) << messages.load_error();
  for (int n = kFirstRuleLine; n <= kLastRuleLine; ++n) {
    EXPECT_FALSE(messages.cell_blank(0, n * kMessageHeight, kMessageWidth, kMessageHeight))
        << "line " << n;
  }
}

// The goals of the first two gates, one word a cell, fit the KEY panel's
// three columns: nothing outside the middle 48 pixels of a cell.
TEST(MessageSheet, GoalWordsAreDrawnAndNarrowerThanTheKeyPanel) {
  constexpr int kPanelWidth = layout::kSolutionRight - layout::kSolutionLeft;
  // The difference of the widths must be even for the two margins and the middle to cover the
  // cell. A cell 96 pixels wide and a panel of 48 give margins of 24, columns 0 to 23 and 72 to
  // 95.
  constexpr int kMargin = (kMessageWidth - kPanelWidth) / 2;
  const Picture messages("messages.png");
  ASSERT_TRUE(messages.loaded()) << messages.load_error();
  for (int n = kFirstGoalWord; n <= kLastGoalWord; ++n) {
    SCOPED_TRACE(n);
    const int y0 = n * kMessageHeight;
    EXPECT_FALSE(messages.cell_blank(kMargin, y0, kPanelWidth, kMessageHeight));
    EXPECT_TRUE(messages.cell_blank(0, y0, kMargin, kMessageHeight));
    EXPECT_TRUE(messages.cell_blank(kMessageWidth - kMargin, y0, kMargin, kMessageHeight));
  }
}

// The desktop's icons, by their path from content/.
std::string ThemeIcon(int size) {
  return "../packaging/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
         "/apps/talmeth.png";
}

// Every icon, the window's included, is the 16-pixel picture scaled by the
// largest whole multiple that fits, nearest neighbour, centred on clear
// pixels; all but the 24-pixel one, drawn for its size (below).
TEST(Icons, AreOnePictureScaledByWholeMultiples) {
  constexpr int kPictureSize = 16;
  const Picture picture(ThemeIcon(kPictureSize));
  ASSERT_TRUE(picture.loaded()) << picture.load_error();
  // The loops below read this picture up to column and row 15 without a range check, so its size
  // must be certain first.
  ASSERT_EQ(picture.width(), kPictureSize);
  ASSERT_EQ(picture.height(), kPictureSize);
  // Were the picture blank, blank icons would match it and pass.
  EXPECT_FALSE(picture.cell_blank(0, 0, kPictureSize, kPictureSize));

  struct Icon {
    std::string name;
    int size;
  };
  std::vector<Icon> icons = {{"icon.png", 64}};
  // 16 is left out because it is the pattern itself, 24 because it has its own test.
  for (const int size : {22, 32, 48, 64, 128, 256}) {
    icons.push_back({ThemeIcon(size), size});
  }
  for (const Icon& icon : icons) {
    const Picture scaled(icon.name);
    ASSERT_TRUE(scaled.loaded()) << icon.name << ": " << scaled.load_error();
    ASSERT_EQ(scaled.width(), icon.size) << icon.name;
    ASSERT_EQ(scaled.height(), icon.size) << icon.name;
    // Whole division gives the largest multiple that fits. At 22 pixels the factor is 1 and the
    // margin (22 - 16) / 2 = 3; at 48 the factor is 3 and the margin 0.
    const int factor = icon.size / kPictureSize;
    const int margin = (icon.size - factor * kPictureSize) / 2;
    // Wrong pixels are counted rather than reported singly, as the largest icon alone has 65536.
    int wrong = 0;
    for (int y = 0; y < icon.size; ++y) {
      for (int x = 0; x < icon.size; ++x) {
        // Maps a pixel back to the one it was scaled from: at 64 pixels the factor is 4, so x 63
        // comes from 63 / 4 = 15.
        const int px = (x - margin) / factor;
        const int py = (y - margin) / factor;
        // The margin is tested on x and y themselves, because division rounds towards zero and
        // could turn a small negative distance into 0. The picture is read only when this holds,
        // which keeps px and py within 0 to 15.
        const bool inside = x >= margin && y >= margin && px < kPictureSize && py < kPictureSize;
        // Inside, all four bytes must match; in the border only alpha counts, so the colour stored
        // there is free.
        const bool same = inside ? scaled.cell(x, y, 1, 1) == picture.cell(px, py, 1, 1)
                                 : scaled.alpha(x, y) == 0;
        wrong += same ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << icon.name << ": pixels unlike the 16-pixel picture";
  }
}

// The 16-pixel picture would leave a 4-pixel clear border around a 24-pixel
// icon; the medallion drawn at 24 pixels reaches every edge, in the colours
// of the 16-pixel one.
TEST(Icons, TwentyFourPixelsAreDrawnToTheEdges) {
  constexpr int kPictureSize = 16;
  constexpr int kSize = 24;
  const Picture picture(ThemeIcon(kPictureSize));
  const Picture icon(ThemeIcon(kSize));
  ASSERT_TRUE(picture.loaded()) << picture.load_error();
  ASSERT_TRUE(icon.loaded()) << icon.load_error();
  ASSERT_EQ(icon.width(), kSize);
  ASSERT_EQ(icon.height(), kSize);
  constexpr int kLast = kSize - 1;
  // One pixel that is not fully clear is enough for an edge to count as reached.
  EXPECT_FALSE(icon.cell_blank(0, 0, kSize, 1)) << "top edge";
  EXPECT_FALSE(icon.cell_blank(0, kLast, kSize, 1)) << "bottom edge";
  EXPECT_FALSE(icon.cell_blank(0, 0, 1, kSize)) << "left edge";
  EXPECT_FALSE(icon.cell_blank(kLast, 0, 1, kSize)) << "right edge";
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kPictureSize; ++y) {
    for (int x = 0; x < kPictureSize; ++x) {
      // Clear pixels are passed over, so that a colour hidden under them does not count as one of
      // the picture's.
      if (picture.alpha(x, y) != 0) {
        colours.insert(picture.rgb(x, y));
      }
    }
  }
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t alpha = icon.alpha(x, y);
      EXPECT_TRUE(alpha == 0 || alpha == kOpaque) << "at " << x << ", " << y;
      // Clear pixels pass whatever colour they store; the others must use a colour of the set
      // exactly, without blends between two.
      EXPECT_TRUE(alpha == 0 || colours.count(icon.rgb(x, y)) == 1)
          << "a colour the 16-pixel icon lacks at " << x << ", " << y;
    }
  }
}

TEST(FontLicence, TravelsWithTheFonts) {
  std::ifstream note(ContentPath("FONTS-LICENSE.txt"));
  ASSERT_TRUE(note.good());
  // The extra parentheses round the first iterator are needed: without them the line would declare
  // a function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("text.png"), std::string::npos);
  EXPECT_NE(text.find("magnetic.png"), std::string::npos);
  EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
}

// The mixer on SDL's dummy audio driver, as the game opens it; a mixer that
// cannot open fails the test rather than skipping it.
class Mixer : public ::testing::Test {
 protected:
  // The order matters: SDL's audio comes first, then the Ogg decoder, then the device. The mixer
  // needs the open device before it can load sounds, because it converts them to the device's
  // format.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_Init returns a set of flags that may include other formats, so the Ogg bit is masked out
    // and tested alone.
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0)
        << Mix_GetError();
  }
  // Undoes SetUp in reverse. GoogleTest runs it even when SetUp failed part of the way. Chunks and
  // music have to be freed before this point.
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

struct WavDeleter {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

TEST_F(Mixer, SoundsLoadAndAreShortWithoutClicks) {
  for (const char* name : {"slide.wav", "bump.wav", "clear.wav", "reset.wav"}) {
    // Loaded twice on purpose: this load shows that the mixer takes the file, but yields samples
    // converted to the device's format. The load through SDL below gives the file's own samples,
    // which are the ones measured.
    Mix_Chunk* chunk = Mix_LoadWAV(ContentPath(name).c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    Mix_FreeChunk(chunk);

    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(ContentPath(name).c_str(), &spec, &raw, &length), nullptr) << name;
    // Takes ownership before the next assertions, which return from the test when they fail and
    // would otherwise leak the buffer.
    const std::unique_ptr<Uint8, WavDeleter> buffer(raw);
    // Must hold before the cast below, which reads the bytes as signed 16-bit samples.
    ASSERT_EQ(spec.format, AUDIO_S16LSB) << name;
    const auto* samples = reinterpret_cast<const Sint16*>(buffer.get());
    const std::size_t count = length / sizeof(Sint16);
    ASSERT_GT(count, 0U) << name;
    // The count includes the samples of every channel, so it is divided by the channels too: 88200
    // samples in stereo at 44100 Hz last one second.
    const double seconds = static_cast<double>(count) / spec.channels / spec.freq;
    EXPECT_LT(seconds, kMaxSoundSeconds) << name;
    for (int channel = 0; channel < spec.channels; ++channel) {
      EXPECT_LT(std::abs(samples[channel]), kClickThreshold) << name << " starts with a click";
      // Samples of the channels alternate, so the last one of each channel is among the final
      // spec.channels entries. With 10 samples in stereo these are 8 and 9, and the first ones are
      // 0 and 1.
      EXPECT_LT(std::abs(samples[count - spec.channels + channel]), kClickThreshold)
          << name << " ends with a click";
    }
  }
}

TEST_F(Mixer, MusicIsAnOggVorbisLoopOfAMinuteOrMore) {
  Mix_Music* music = Mix_LoadMUS(ContentPath("music.ogg").c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  // The mixer goes by what it finds in the file, so this catches another format saved under the
  // .ogg name.
  EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
  // Mix_MusicDuration answers with a negative number when it cannot tell, which fails here too.
  EXPECT_GE(Mix_MusicDuration(music), kMinMusicSeconds);
  // -1 repeats the music without end, so it plays until Mix_HaltMusic stops it.
  EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
  EXPECT_TRUE(Mix_PlayingMusic());
  Mix_HaltMusic();
  Mix_FreeMusic(music);
}

}  // namespace
