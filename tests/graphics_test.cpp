/*
 * Runs the drawing calls of Graphics on a small test screen and compares the pixels with text
 * pictures, one letter a pixel and '/' between rows. Tables of cases for shapes, blits and
 * rotations go through parameterised fixtures that share one pattern: draw once, then read the
 * screen back. The single tests after them cover clipping, opacity, the store of loaded images,
 * the window and its failure. They draw on the Graphics that the fixture leaves in `graphics`;
 * those that need another window size or mode put their own in its place.
 */
#include "framework/graphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "framework/full_screen.h"
#include "tests/drawing_testing.h"

namespace {

using drawing_testing::ContentFolder;
using drawing_testing::DrawingTest;
using drawing_testing::kHalfRed;
using drawing_testing::kRed;
using drawing_testing::save_png;
using Point = Graphics::Point;

// Rotation angles are in radians, so these are pi / 2 and pi.
constexpr float kQuarterTurn = 1.5707963F;
constexpr float kHalfTurn = 3.1415927F;

struct PrimitiveCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  const char* expected;  // the top-left corner of the screen, "R./.R"
};

class PrimitiveTest : public DrawingTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveTest, DrawsExactlyThesePixels) {
  const PrimitiveCase& c = GetParam();
  c.draw(*graphics);
  // The picture itself sets the size compared: "RR../..RR/...." asks for 4 by 3 pixels. The empty
  // column and row that the pictures leave at the right and bottom catch a shape drawn one pixel
  // too far.
  const auto rows = drawing_testing::rows_of(c.expected);
  EXPECT_EQ(area(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())), c.expected);
  // Anywhere on the screen only background and full red may appear, so a blended or wrongly
  // coloured pixel fails even outside the corner compared above.
  EXPECT_EQ(screen().find_first_not_of("./R"), std::string::npos) << screen();
}

const PrimitiveCase kPrimitiveCases[] = {
    {"XMajorLine",
     [](Graphics& g) {
       // y rises by 1/3 a step: 0, 1/3, 2/3, 1 rounds to rows 0, 0, 1, 1.
       g.draw_line({0, 0}, {3, 1}, kRed);
     },
     "RR../..RR/...."},
    {"XMajorLineDrawnBackwards",
     [](Graphics& g) {
       // Swapping the ends must not move a pixel, so the picture is the one above.
       g.draw_line({3, 1}, {0, 0}, kRed);
     },
     "RR../..RR/...."},
    {"HalfRoundsAwayFromZero",
     [](Graphics& g) {
       // At x = 1 the line is at y = 0.5, which goes to row 1, not row 0.
       g.draw_line({0, 0}, {2, 1}, kRed);
     },
     "R../.RR/..."},
    {"YMajorLine",
     [](Graphics& g) {
       // The longer extent is along y, so there is one pixel a row; stepping along x would leave
       // gaps.
       g.draw_line({0, 0}, {1, 3}, kRed);
     },
     "R./R./.R/.R/.."},
    {"DiagonalSteppedAlongY",
     [](Graphics& g) {
       // Both extents are 2, so each step moves one pixel on both axes: (2, 0), (1, 1), (0, 2).
       g.draw_line({2, 0}, {0, 2}, kRed);
     },
     "..R/.R./R../..."},
    {"LineWithEqualEndsIsOnePoint",
     [](Graphics& g) {
       g.draw_line({1, 1}, {1, 1}, kRed);
     },
     ".../.R./..."},
    {"LinePrimUsesTheCurrentColour",
     [](Graphics& g) {
       g.set_color(kRed);
       g.draw_line_prim({0, 1}, {2, 1});
     },
     ".../RRR/..."},
    {"Pixel",
     [](Graphics& g) {
       g.draw_pixel({2, 1}, kRed);
     },
     "..../..R./...."},
    {"FilledRectExcludesSecondCorner",
     [](Graphics& g) {
       // Corners {0, 0} and {3, 2} fill columns 0 to 2 and rows 0 to 1.
       g.draw_rect({0, 0}, {3, 2}, kRed, true);
     },
     "RRR./RRR./...."},
    {"RectOutline",
     [](Graphics& g) {
       // The outline leaves out the second corner as the filled form does: its last column is 3
       // and its last row 2.
       g.draw_rect({0, 0}, {4, 3}, kRed, false);
     },
     "RRRR./R..R./RRRR./....."},
    {"CircleOfRadiusZeroIsItsCentre",
     [](Graphics& g) {
       g.draw_circle({1, 1}, 0, kRed, false);
     },
     ".../.R./..."},
    {"FilledCircleOfRadiusZeroIsItsCentre",
     [](Graphics& g) {
       g.draw_circle({1, 1}, 0, kRed, true);
     },
     ".../.R./..."},
    {"CircleOfNegativeRadiusIsNothing",
     [](Graphics& g) {
       g.draw_circle({1, 1}, -1, kRed, true);
     },
     ".../.../..."},
    {"CircleOutline",
     [](Graphics& g) {
       // A radius of 2 reaches two pixels either side of the centre, so the circle is 5 pixels
       // wide, not 4.
       g.draw_circle({2, 2}, 2, kRed, false);
     },
     "..R../.R.R./R...R/.R.R./..R.."},
    {"FilledCircle",
     [](Graphics& g) {
       g.draw_circle({2, 2}, 2, kRed, true);
     },
     "..R../.RRR./RRRRR/.RRR./..R.."},
    {"TriangleOutline",
     [](Graphics& g) {
       // Unlike the rectangle's second corner, the vertices are drawn themselves: the edge from x
       // = 0 to x = 3 is 4 pixels long.
       g.draw_triangle({0, 0}, {3, 0}, {0, 3}, kRed, false);
     },
     "RRRR/R.R./RR../R.../...."},
    {"FlatFilledTriangleIsItsFirstVertex",
     [](Graphics& g) {
       // All three vertices lie on row 1, so there is no height to fill; only (1, 1) is drawn, not
       // the span from 1 to 3.
       g.draw_triangle({1, 1}, {3, 1}, {2, 1}, kRed, true);
     },
     "..../.R../...."},
    {"FilledTriangleWithFlatBottom",
     [](Graphics& g) {
       g.draw_triangle({2, 0}, {0, 2}, {4, 2}, kRed, true);
     },
     "..R../.RRR./RRRRR/....."},
    {"FilledTriangleWithFlatTop",
     [](Graphics& g) {
       g.draw_triangle({0, 0}, {4, 0}, {2, 2}, kRed, true);
     },
     "RRRRR/.RRR./..R../....."},
    {"FilledTriangleWithFlatTopOnTheLeft",
     [](Graphics& g) {
       // The flat edge is given from right to left here, so the fill has to work whichever end of
       // a row comes first.
       g.draw_triangle({2, 0}, {0, 0}, {0, 2}, kRed, true);
     },
     "RRR/RR./R../..."},
};

// A case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Graphics, PrimitiveTest, ::testing::ValuesIn(kPrimitiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

using GraphicsTest = DrawingTest;

// Drawn at half opacity, a pixel covered twice would come out brighter.
TEST_F(GraphicsTest, SplitTriangleDrawsTheMiddleRowOnce) {
  // The vertex at (4, 2) lies between the others in height, so the two halves meet on row 2,
  // columns 0 to 4. That row must show the same 'r' as the rest.
  graphics->draw_triangle({0, 0}, {4, 2}, {0, 4}, kHalfRed, true);
  EXPECT_EQ(area(6, 6), "r...../rrr.../rrrrr./rrr.../r...../......");
}

TEST_F(GraphicsTest, TriangleHalvesFillTowardsTheirEdge) {
  graphics->set_color(kRed);
  graphics->draw_triangle_top({1, 0}, {0, 1}, {2, 1});
  // The upper half draws its base row, the lower half leaves its own out: row 2 stays empty here.
  // This is what lets two halves share a row without covering it twice. On row 3 the edges are at
  // 3.5 and 4.5, which round to columns 4 and 5.
  graphics->draw_triangle_bottom({3, 2}, {5, 2}, {4, 4});
  EXPECT_EQ(area(6, 5), ".R..../RRR.../....../....RR/....R.");
}

TEST_F(GraphicsTest, TriangleHalvesFacingTheWrongWayDrawNothing) {
  graphics->set_color(kRed);
  // The single vertex is below the base, so there are no rows between them to walk.
  graphics->draw_triangle_top({1, 2}, {0, 1}, {2, 1});
  // The third vertex is level with the base, and the base row is not this half's to draw.
  graphics->draw_triangle_bottom({0, 3}, {2, 3}, {1, 3});
  EXPECT_EQ(screen().find('R'), std::string::npos) << screen();
}

TEST_F(GraphicsTest, ClearFillsWithTheColourWord) {
  // The colour word holds red, green, blue and alpha from the top byte down, so this one is opaque
  // green.
  graphics->clear(0x00FF00FFU);
  EXPECT_EQ(area(3, 2), "GGG/GGG");
  graphics->clear();
  EXPECT_EQ(area(3, 2), ".../...");
}

TEST_F(GraphicsTest, PrimitivesBlendWithTheirAlpha) {
  graphics->draw_rect({0, 0}, {2, 1}, kHalfRed, true);
  EXPECT_EQ(area(3, 1), "rr.");
}

TEST_F(GraphicsTest, ClippingKeepsDrawingInsideTheRectangle) {
  EXPECT_FALSE(graphics->clipping_enabled());
  // The rectangle is x, y, width and height: columns 1 to 2 and rows 1 to 2.
  graphics->enable_clipping(Graphics::Rect{1, 1, 2, 2});
  EXPECT_TRUE(graphics->clipping_enabled());
  graphics->draw_rect({0, 0}, {4, 4}, kRed, true);
  EXPECT_EQ(area(4, 4), "..../.RR./.RR./....");

  graphics->clear();
  // Given as two points, the second is excluded: only column 2, rows 0 to 1, is open. The new area
  // replaces the old one with no need to disable clipping first.
  graphics->enable_clipping(Point{2, 0}, Point{3, 2});
  graphics->draw_rect({0, 0}, {4, 4}, kRed, true);
  EXPECT_EQ(area(4, 4), "..R./..R./..../....");

  graphics->disable_clipping();
  EXPECT_FALSE(graphics->clipping_enabled());
  graphics->draw_rect({0, 0}, {4, 4}, kRed, true);
  EXPECT_EQ(area(4, 4), "RRRR/RRRR/RRRR/RRRR");
}

struct BlitCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  const char* expected;
};

class BlitTest : public DrawingTest, public ::testing::WithParamInterface<BlitCase> {
 protected:
  // The images are 2 by 2 and 3 by 1 pixels, one letter a pixel, and lie in the content folder
  // because blits look for their names there.
  void SetUp() override {
    DrawingTest::SetUp();
    save_png(ContentFolder::file("quad.png"), "RG/BW");
    save_png(ContentFolder::file("strip.png"), "RGB");
  }
};

TEST_P(BlitTest, LandsWhereItShould) {
  const BlitCase& c = GetParam();
  c.draw(*graphics);
  // The whole 8 by 6 screen is compared, so a stray pixel anywhere fails the case.
  EXPECT_EQ(screen(), c.expected);
}

// Where two rectangles are given, the first is the part of the image and the second its place on
// the screen, each as x, y, width, height. With neither, the 2 by 2 image fills the 8 by 6 screen,
// each of its pixels becoming 4 by 3.
const BlitCase kBlitCases[] = {
    {"WholeImageOverTheWholeScreen", [](Graphics& g) { g.blit("quad.png"); },
     "RRRRGGGG/RRRRGGGG/RRRRGGGG/BBBBWWWW/BBBBWWWW/BBBBWWWW"},
    {"PartToPlace",
     [](Graphics& g) {
       // The part is the right-hand column, green over white, and lands in column 3 on rows 1 and
       // 2.
       g.blit("quad.png", {1, 0, 1, 2}, {3, 1, 1, 2});
     },
     "......../...G..../...W..../......../......../........"},
    {"ScaledToTheDestination",
     [](Graphics& g) {
       // Only the width doubles, and the colours keep hard edges: a smoothing scale would mix red
       // and green in the middle.
       g.blit("quad.png", {0, 0, 2, 2}, {0, 0, 4, 2});
     },
     "RRGG..../BBWW..../......../......../......../........"},
    {"FlippedLeftRight",
     [](Graphics& g) {
       // The first flag mirrors left to right, the second top to bottom.
       g.blit_flip("quad.png", {0, 0, 2, 2}, {0, 0, 2, 2}, true, false);
     },
     "GR....../WB....../......../......../......../........"},
    {"FlippedTopBottom",
     [](Graphics& g) {
       g.blit_flip("quad.png", {0, 0, 2, 2}, {0, 0, 2, 2}, false, true);
     },
     "BW....../RG....../......../......../......../........"},
    {"FlippedBothWays",
     [](Graphics& g) {
       g.blit_flip("quad.png", {0, 0, 2, 2}, {0, 0, 2, 2}, true, true);
     },
     "WB....../GR....../......../......../......../........"},
    {"NotFlipped",
     [](Graphics& g) {
       g.blit_flip("quad.png", {0, 0, 2, 2}, {0, 0, 2, 2}, false, false);
     },
     "RG....../BW....../......../......../......../........"},
};

INSTANTIATE_TEST_SUITE_P(Graphics, BlitTest, ::testing::ValuesIn(kBlitCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RotationTest : public DrawingTest, public ::testing::WithParamInterface<BlitCase> {
 protected:
  // use_opengl() takes the place of DrawingTest::SetUp() here and so has to leave `graphics` ready
  // for the test body.
  void SetUp() override {
    use_opengl();
    save_png(ContentFolder::file("quad.png"), "RRGG/RRGG/BBWW/BBWW");
  }
};

TEST_P(RotationTest, LandsWhereItShould) {
  const BlitCase& c = GetParam();
  c.draw(*graphics);
  EXPECT_EQ(screen(), c.expected);
}

const BlitCase kRotationCases[] = {
    {"QuarterTurnAboutTheMiddle",
     [](Graphics& g) {
       // The pivot counts from the destination's own corner, so {2, 2} is the screen point (4, 3).
       // A positive angle turns clockwise: blue, at the bottom left, moves to the top left.
       g.blit_rot("quad.png", {0, 0, 4, 4}, {2, 1, 4, 4}, kQuarterTurn, {2, 2});
     },
     "......../..BBRR../..BBRR../..WWGG../..WWGG../........"},
    {"NegativeAngleTurnsAnticlockwise",
     [](Graphics& g) {
       g.blit_rot("quad.png", {0, 0, 4, 4}, {2, 1, 4, 4}, -kQuarterTurn, {2, 2});
     },
     "......../..GGWW../..GGWW../..RRBB../..RRBB../........"},
    {"HalfTurn",
     [](Graphics& g) {
       g.blit_rot("quad.png", {0, 0, 4, 4}, {2, 1, 4, 4}, kHalfTurn, {2, 2});
     },
     "......../..WWBB../..WWBB../..GGRR../..GGRR../........"},
    {"QuarterTurnAboutTheCorner",
     [](Graphics& g) {
       // About its own corner at (6, 1) the square swings left, from columns 6 to 9 onto columns 2
       // to 5, which gives the same picture as the turn about the middle.
       g.blit_rot("quad.png", {0, 0, 4, 4}, {6, 1, 4, 4}, kQuarterTurn, {0, 0});
     },
     "......../..BBRR../..BBRR../..WWGG../..WWGG../........"},
    {"PartOfTheImage",
     [](Graphics& g) {
       // The middle 2 by 2 pixels take one from each colour block, "RG/BW", which turns into
       // "BR/WG".
       g.blit_rot("quad.png", {1, 1, 2, 2}, {0, 0, 2, 2}, kQuarterTurn, {1, 1});
     },
     "BR....../WG....../......../......../......../........"},
};

INSTANTIATE_TEST_SUITE_P(Graphics, RotationTest, ::testing::ValuesIn(kRotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, BlitAlphaScalesOpacityAndRestoresIt) {
  save_png(ContentFolder::file("quad.png"), "RG/BW");
  graphics->blit_alpha("quad.png", {0, 0, 1, 1}, {0, 0, 1, 1}, 0.5F);
  // 255 x 0.5 truncates to 127.
  EXPECT_EQ(drawing_testing::pixel(*graphics, 0, 0), 0x7F0000FFU);

  // Opacity is a setting of the texture, and every blit of this image uses the same texture. Left
  // at 127, it would fade later plain blits too.
  Uint8 alpha = 0;
  SDL_GetTextureAlphaMod(graphics->load_image("quad.png"), &alpha);
  EXPECT_EQ(alpha, SDL_ALPHA_OPAQUE);
  graphics->blit("quad.png", {0, 0, 1, 1}, {1, 0, 1, 1});
  // '?' stands for the dimmed red, which matches no letter; the full R beside it is the plain
  // blit.
  EXPECT_EQ(area(2, 1), "?R");
}

TEST_F(GraphicsTest, BlitAlphaOutsideZeroToOneIsHeldToTheRange) {
  save_png(ContentFolder::file("quad.png"), "RG/BW");
  // 3.0 counts as 1 and draws full red, -1.0 counts as 0 and leaves the background. Unchecked, 3 x
  // 255 would not fit the 8-bit alpha.
  graphics->blit_alpha("quad.png", {0, 0, 1, 1}, {0, 0, 1, 1}, 3.0F);
  graphics->blit_alpha("quad.png", {0, 0, 1, 1}, {1, 0, 1, 1}, -1.0F);
  EXPECT_EQ(area(2, 1), "R.");
}

TEST_F(GraphicsTest, MissingImageIsReportedOnceAndDrawsNothing) {
  ::testing::internal::CaptureStderr();
  // The capture must already run at this first use, since the message comes only once. The calls
  // after it reach the same missing name by every way of drawing and must stay silent.
  graphics->blit("missing.png");
  graphics->blit("missing.png", {0, 0, 1, 1}, {0, 0, 1, 1});
  graphics->blit_alpha("missing.png", {0, 0, 1, 1}, {0, 0, 1, 1}, 1.0F);
  graphics->blit_flip("missing.png", {0, 0, 1, 1}, {0, 0, 1, 1}, true, true);
  graphics->blit_rot("missing.png", {0, 0, 1, 1}, {0, 0, 1, 1}, 1.0F, {0, 0});
  EXPECT_EQ(graphics->load_image("missing.png"), nullptr);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  drawing_testing::expect_one_line(errors, "Unable to load missing.png: ");
  EXPECT_EQ(screen().find_first_not_of("./"), std::string::npos) << screen();
}

TEST_F(GraphicsTest, PresentImageIsLoadedOnceAndKept) {
  save_png(ContentFolder::file("quad.png"), "RG/BW");
  SDL_Texture* const first = graphics->load_image("quad.png");
  ASSERT_NE(first, nullptr);
  // With the file gone, a second read from disk would fail, so only a kept texture can satisfy the
  // checks below.
  std::remove(ContentFolder::file("quad.png").c_str());

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(graphics->load_image("quad.png"), first);
  graphics->blit("quad.png", {0, 0, 2, 1}, {0, 0, 2, 1});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(area(2, 1), "RG");
}

TEST_F(GraphicsTest, ImagesAreNamedRelativeToContent) {
  // This is saved in the working directory, not through ContentFolder, so the bare name must fail
  // and only a step up out of the content folder finds it.
  save_png("outside.png", "R");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(graphics->load_image("outside.png"), nullptr);
  ::testing::internal::GetCapturedStderr();
  EXPECT_NE(graphics->load_image("../outside.png"), nullptr);
}

TEST_F(GraphicsTest, WindowIsScaledAndTitled) {
  Graphics::Config config = drawing_testing::small_config(16, 12);
  config.scale = 3;
  // The new Graphics is built before the assignment destroys the old one, so the old one's
  // destructor must leave the new window working.
  graphics = std::make_unique<Graphics>(config);
  ASSERT_TRUE(graphics->ready());
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(graphics->window(), &w, &h);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 36);
  // The minimum is the unscaled size, so the window can shrink to one screen pixel for each game
  // pixel but no further.
  SDL_GetWindowMinimumSize(graphics->window(), &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 12);
  EXPECT_STREQ(SDL_GetWindowTitle(graphics->window()), "Talmeth test");
  const Uint32 flags = SDL_GetWindowFlags(graphics->window());
  EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0U);
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);
  // Drawing keeps to 16 by 12 coordinates whatever the window's size, enlarged only by whole
  // factors.
  SDL_RenderGetLogicalSize(graphics->renderer(), &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(SDL_RenderGetIntegerScale(graphics->renderer()), SDL_TRUE);
}

TEST_F(GraphicsTest, ToggledTwiceTheWindowReturnsToItsScaledSize) {
  Graphics::Config config = drawing_testing::small_config(16, 12);
  config.scale = 3;
  graphics = std::make_unique<Graphics>(config);
  SDL_Window* const window = graphics->window();
  // A size that is neither the scaled one nor the minimum shows where the final size comes from:
  // 16 x 3 by 12 x 3, not the 100 by 70 before the switch.
  SDL_SetWindowSize(window, 100, 70);

  graphics->toggle_fullscreen();
  // The desktop flag contains the plain full-screen bit, so the masked value is compared whole; a
  // test for non-zero would also accept the other full-screen mode.
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  graphics->toggle_fullscreen();
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0U);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 36);
}

TEST_F(GraphicsTest, StartsInDesktopFullScreenWhenAsked) {
  Graphics::Config config = drawing_testing::small_config(16, 12);
  config.fullscreen = true;
  graphics = std::make_unique<Graphics>(config);
  ASSERT_TRUE(graphics->ready());
  EXPECT_EQ(SDL_GetWindowFlags(graphics->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  graphics->toggle_fullscreen();
  EXPECT_EQ(SDL_GetWindowFlags(graphics->window()) & SDL_WINDOW_FULLSCREEN, 0U);
}

// What full screen answers is what the window is, not what was asked: a
// switch that SDL refuses (here, of no window at all) changes nothing.
TEST(FullScreenTest, ARefusedSwitchLeavesTheStateAsItIs) {
  ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
  // The second argument is the present state, and the result is the state after the attempt, so a
  // refusal hands back what was passed in.
  EXPECT_FALSE(FullScreen::toggle(nullptr, false));
  EXPECT_TRUE(FullScreen::toggle(nullptr, true));
  SDL_VideoQuit();
}

// The dummy video driver cannot make the OpenGL window the game asks for.
TEST(GraphicsFailureTest, WindowThatCannotBeMadeIsReportedInOneLine) {
  // The hint must be set before video starts, as the driver is chosen then, and the override
  // priority puts it ahead of the environment variable.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
  ::testing::internal::CaptureStderr();
  {
    // The inner block destroys the failed object while stderr is still captured, so anything its
    // destructor printed would break the one-line check.
    const Graphics graphics(drawing_testing::small_config(8, 6));
    EXPECT_FALSE(graphics.ready());
    EXPECT_EQ(graphics.window(), nullptr);
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  SDL_VideoQuit();
  // The hint outlives SDL's video, so without this later tests in the same process would get the
  // dummy driver too.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  drawing_testing::expect_one_line(errors, "Unable to create the window: ");
  EXPECT_NE(errors.find("OpenGL"), std::string::npos) << errors;
}

}  // namespace
