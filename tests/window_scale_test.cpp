/*
 * Checks WindowScale::fitting against a table of display densities and free areas, each row giving
 * the whole multiple of the logical screen it expects.
 */
#include "framework/window_scale.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 224;
constexpr int kScale = 4;

TEST(WindowScale, FollowsTheDisplaysScaleByWholeMultiplesWithinTheRoom) {
  struct Case {
    const char* what;
    float dpi;
    WindowScale::Room room;
    int expected;
  };
  // At 192 dpi the scale asked for is 4 * 192 / 96 = 8, but a height of 1200 holds only 1200 / 224
  // = 5 whole screens. The last two rows expect a floor of 1 and, for a dpi of 0, kScale
  // unchanged.
  const Case cases[] = {
      {"100 %", 96, {2560, 2048}, 4},
      {"125 %", 120, {2560, 2048}, 5},
      {"150 %", 144, {2560, 2048}, 6},
      {"175 %", 168, {2560, 2048}, 7},
      {"200 %", 192, {2560, 2048}, 8},
      {"110 % rounds down", 105.6F, {2560, 2048}, 4},
      {"200 % on a screen too short for 8x", 192, {2560, 1200}, 5},
      {"200 % on a screen too narrow for 8x", 192, {1600, 2048}, 6},
      {"100 % on a laptop's 1366x768 less its taskbar", 96, {1366, 728}, 3},
      {"a room smaller than the logical screen", 192, {100, 100}, 1},
      {"a display that tells no scale", 0, {2560, 2048}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowScale::fitting(kScale, c.dpi, c.room, kWidth, kHeight), c.expected) << c.what;
  }
}

}  // namespace
