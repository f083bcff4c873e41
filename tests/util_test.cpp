#include "framework/util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(RandomSeedTest, TwoSeedsDiffer) {
  ::testing::internal::CaptureStderr();
  const unsigned int first = Util::random_seed();
  const unsigned int second = Util::random_seed();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Equal only once in 2^32 draws.
  EXPECT_NE(first, second);
}

TEST(SysrandomTest, NothingAskedIsNothingDelivered) {
  std::array<unsigned char, 4> buffer{};
  EXPECT_EQ(Util::sysrandom(buffer.data(), 0), 0U);
  EXPECT_EQ(Util::sysrandom(nullptr, buffer.size()), 0U);
}

TEST(SysrandomTest, FillsTheWholeBuffer) {
  constexpr std::size_t kLength = 1 << 16;
  constexpr unsigned char kMark = 0xA5;
  std::vector<unsigned char> buffer(kLength, kMark);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Util::sysrandom(buffer.data(), buffer.size()), kLength);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // A byte keeps the mark by chance once in 256: far fewer than half do.
  const auto unchanged = std::count(buffer.begin(), buffer.end(), kMark);
  EXPECT_LT(unchanged, static_cast<long>(kLength / 128));
  const std::vector<unsigned char> tail(buffer.end() - 16, buffer.end());
  EXPECT_NE(tail, std::vector<unsigned char>(16, kMark));
}

enum class Colour { Red = 3, Green = 7 };

TEST(CastHashTest, HashesByTheIntegerValue) {
  const Util::CastHash<Colour> hash;
  EXPECT_EQ(hash(Colour::Red), 3U);
  EXPECT_EQ(hash(Colour::Green), 7U);
}

}  // namespace
