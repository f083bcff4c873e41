#include "game/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace talmeth {
namespace {

constexpr int kDraws = 20000;

TEST(RandomTest, GeneratorIsTheStandardMersenneTwister) {
  Rng rng;
  rng.discard(9999);
  EXPECT_EQ(rng(), 4123659995u);
}

// The standard library's distribution takes the same 64-bit product with
// rejection here, so the two must agree draw for draw and leave the
// generator in the same state.
TEST(RandomTest, UniformAgreesWithTheLibraryDistribution) {
  struct Range {
    int a, b;
  };
  const std::vector<Range> ranges = {{0, 0},
                                     {0, 1},
                                     {0, 2},
                                     {0, 3},
                                     {0, 7},
                                     {0, 8},
                                     {1, 4},
                                     {1, 5},
                                     {1, 6},
                                     {-3, 3},
                                     {-(1 << 30), 1 << 30},
                                     {0, INT_MAX},
                                     {INT_MIN, INT_MAX},
                                     {INT_MIN, 0}};
  for (const Range& range : ranges) {
    Rng ours(7);
    std::mt19937 theirs = ours;
    std::uniform_int_distribution<int> distribution(range.a, range.b);
    for (int i = 0; i < kDraws; ++i) {
      ASSERT_EQ(Uniform(ours, range.a, range.b), distribution(theirs))
          << range.a << ".." << range.b << " draw " << i;
    }
    EXPECT_EQ(ours, theirs) << range.a << ".." << range.b;
  }
}

TEST(RandomTest, SmallPowerOfTwoRangesTakeTheTopBitsOfOneOutput) {
  Rng rng(5489u);
  Rng outputs = rng;
  for (int i = 0; i < kDraws; ++i) {
    const std::uint32_t output = outputs();
    if (i % 2 == 0) {
      ASSERT_EQ(Uniform(rng, 0, 1), static_cast<int>(output >> 31));
    } else {
      ASSERT_EQ(Uniform(rng, 0, 3), static_cast<int>(output >> 30));
    }
  }
}

TEST(RandomTest, RejectedProductsDrawAgain) {
  // With n = 2^31 + 1 the low half of x * n falls below the threshold
  // 2^31 - 1 for about half of all outputs.
  constexpr int kLow = -(1 << 30);
  constexpr int kHigh = 1 << 30;
  Rng rng(1);
  Rng outputs = rng;
  std::uint64_t consumed = 0;
  for (int i = 0; i < kDraws; ++i) {
    Uniform(rng, kLow, kHigh);
  }
  while (outputs != rng) {
    outputs();
    ++consumed;
  }
  EXPECT_GT(consumed, static_cast<std::uint64_t>(kDraws) * 3 / 2);
  EXPECT_LT(consumed, static_cast<std::uint64_t>(kDraws) * 5 / 2);
}

TEST(RandomTest, EmptyRangeAnswersItsLowEndWithoutDrawing) {
  Rng rng(3);
  const Rng before = rng;
  EXPECT_EQ(Uniform(rng, 0, -1), 0);
  EXPECT_EQ(Uniform(rng, INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(rng, before);
}

}  // namespace
}  // namespace talmeth
