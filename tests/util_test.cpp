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

// A source whose steps succeed or fail as a case says; it fills with a mark
// so that a seed made from its bytes is known.
struct ScriptedSource {
  static constexpr const char* kAcquireFailed = "acquire failed\n";
  static constexpr const char* kFillFailed = "fill failed\n";
  static constexpr const char* kReleaseFailed = "release failed\n";
  static constexpr unsigned char kMark = 0x5A;

  bool acquires;
  bool fills;
  bool releases;
  int released = 0;

  bool acquire() const { return acquires; }
  bool fill(unsigned char* buffer, std::size_t length) const {
    std::fill(buffer, buffer + length, kMark);
    return fills;
  }
  bool release() {
    ++released;
    return releases;
  }
};

struct FailureCase {
  const char* name;
  ScriptedSource source;
  Util::Draw draw;
  const char* message;
  int releases;
};

// A source that cannot deliver leaves the seed to the fallback, which still
// varies; a failed release keeps the bytes already drawn.
TEST(RandomSourceTest, FailingStepsAreReportedAndFallBack) {
  const FailureCase cases[] = {
      {"acquire fails", {false, true, true}, Util::Draw::Failed, "acquire failed\n", 0},
      {"fill fails", {true, false, true}, Util::Draw::Failed, "fill failed\n", 1},
      {"release fails",
       {true, true, false},
       Util::Draw::FilledButNotReleased,
       "release failed\n",
       1},
      {"all succeed", {true, true, true}, Util::Draw::Filled, "", 1},
  };
  constexpr unsigned int kMarkedSeed = 0x5A5A5A5AU;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource source = c.source;
    std::array<unsigned char, 8> buffer{};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Util::draw(source, buffer.data(), buffer.size()), c.draw);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(source.released, c.releases);

    ScriptedSource first = c.source;
    ScriptedSource second = c.source;
    ::testing::internal::CaptureStderr();
    const unsigned int seed = Util::seed_from(first);
    const unsigned int next = Util::seed_from(second);
    ::testing::internal::GetCapturedStderr();
    if (c.draw == Util::Draw::Failed) {
      // Equal only once in 2^32 starts.
      EXPECT_NE(seed, next);
    } else {
      EXPECT_EQ(seed, kMarkedSeed);
    }
  }
}

enum class Colour { Red = 3, Green = 7 };

TEST(CastHashTest, HashesByTheIntegerValue) {
  const Util::CastHash<Colour> hash;
  EXPECT_EQ(hash(Colour::Red), 3U);
  EXPECT_EQ(hash(Colour::Green), 7U);
}

}  // namespace
