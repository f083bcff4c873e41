#include "game/model/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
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

// The first draws of a seed over a range, and the generator's next output
// after them, as Uniform gave them when the table was written. A run is made
// of such draws, so every build must give them, whatever its standard
// library: the same seed is the same run on Linux, on Windows and in the
// browser.
TEST(RandomTest, UniformGivesTheSameDrawsOnEveryBuild) {
  struct Golden {
    std::uint32_t seed;
    int a, b;
    std::vector<int> draws;
    std::uint32_t next_output;  // tells how many outputs the rejections took
  };
  const std::vector<Golden> table = {
      {0u, 0, 5, {3, 3, 4, 5, 3, 5, 3, 5}, 1819583497u},
      {2u, 0, 1, {0, 0, 0, 1, 1, 1, 0, 0}, 1805465960u},
      {1u, 0, 3, {1, 3, 2, 3, 0, 0, 1, 3}, 630311759u},
      {5489u, 0, 2, {2, 0, 2, 2, 0, 2, 2, 0}, 2715962298u},
      {7u, 1, 6, {1, 2, 5, 2, 3, 6, 5, 3}, 4200432988u},
      {42u, 1, 7, {3, 6, 7, 2, 6, 6, 5, 5}, 670094950u},
      {20240601u, 0, 8, {3, 0, 4, 7, 1, 5, 5, 5}, 3404133418u},
      {4294967295u, -3, 3, {-3, -3, 3, 0, 2, 0, 2, 2}, 77050329u},
      {1u,
       -(1 << 30),
       1 << 30,
       {-178193902, 473143238, 928909860, -1073496193, -798596668, -424487579, -758585945,
        -222091200},
       799981516u},
      {7u,
       0,
       INT_MAX,
       {163870807, 488206946, 1674862860, 684987643, 941476641, 2100717673, 1553629643, 978361139},
       4200432988u},
      {9u,
       INT_MIN,
       INT_MAX,
       {-2102926978, -582135460, 8051326, -3735051, -18153546, -2115086280, -1572690181,
        -789310570},
       610362493u},
      {3u,
       INT_MIN,
       0,
       {-964654155, -1050489728, -1208900279, -222708891, -2107222603, -1877791236, -2060229804,
        -1615147574},
       221049975u},
  };
  for (const Golden& golden : table) {
    Rng rng(golden.seed);
    std::vector<int> draws;
    for (std::size_t i = 0; i < golden.draws.size(); ++i) {
      draws.push_back(Uniform(rng, golden.a, golden.b));
    }
    EXPECT_EQ(draws, golden.draws)
        << "seed " << golden.seed << ", " << golden.a << ".." << golden.b;
    EXPECT_EQ(rng(), golden.next_output)
        << "seed " << golden.seed << ", " << golden.a << ".." << golden.b;
  }
}

// libstdc++'s distribution takes the same 64-bit product with rejection, so
// where it is the library (Linux, and Windows through mingw) the two must
// agree draw for draw, far beyond the golden draws, and leave the generator
// in the same state. Others, such as the browser build's libc++, draw
// otherwise: that is why the game has its own.
#if defined(__GLIBCXX__)
constexpr bool kLibraryDrawsAlike = true;
#else
constexpr bool kLibraryDrawsAlike = false;
#endif

TEST(RandomTest, UniformAgreesWithTheLibraryDistribution) {
  if (!kLibraryDrawsAlike) {
    GTEST_SKIP() << "this standard library's distribution draws in another way";
  }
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
