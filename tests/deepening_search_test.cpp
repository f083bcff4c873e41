#include "game/model/deepening_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/model/hint_search.h"
#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/run_generator.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using testing::ShortestByBreadth;

std::optional<LockPuzzle::Trail> Search(const LockPuzzle& lock, const LockPuzzle& key,
                                        const int shorter_than) {
  DeepeningSearch search(lock, key, shorter_than);
  // A small slice, so that the search is taken up again many times.
  while (!search.Think(50)) {
  }
  return search.way();
}

// Against a breadth-first search over every lock: asked for a way shorter
// than the shortest, it finds none; asked for one shorter than anything
// longer, it finds a shortest, and that way opens the lock.
TEST(DeepeningSearchTest, FindsAShortestWayOrTellsThatNoneIsShorter) {
#ifdef NDEBUG
  constexpr std::uint32_t kSeeds = 12;
#else
  constexpr std::uint32_t kSeeds = 3;
#endif
  constexpr int kSmallGates = 4;
  constexpr std::size_t kMostBreadth = 400000;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    for (int gate = 0; gate < kSmallGates; ++gate) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " gate " + std::to_string(gate));
      const LockPuzzle& start = run.puzzles[gate];
      const LockPuzzle& key = run.solutions[gate];
      const int shortest = ShortestByBreadth(start, key, kMostBreadth);
      if (shortest < 0) {
        continue;
      }
      EXPECT_FALSE(Search(start, key, shortest));
      for (const int shorter_than : {shortest + 1, shortest + 4}) {
        const std::optional<LockPuzzle::Trail> way = Search(start, key, shorter_than);
        ASSERT_TRUE(way);
        EXPECT_EQ(static_cast<int>(way->size()), shortest);
        EXPECT_TRUE(CheckedWay(start, key, *way));
      }
    }
  }
}

TEST(DeepeningSearchTest, EndsOnTheKeyAndOnALockThatCannotOpen) {
  const LockPuzzle key = Lock("AB/BA");
  const std::optional<LockPuzzle::Trail> stay = Search(key, key, 1);
  ASSERT_TRUE(stay);
  EXPECT_TRUE(stay->empty());
  EXPECT_FALSE(Search(key, key, 0));
  // Stuck, as only a search through every lock it can reach shows: it tells
  // that no way is shorter than asked, and gives up where a way in hand
  // would be far longer than it can tell about.
  for (const int shorter_than : {6, 40}) {
    DeepeningSearch stuck(Lock("BAA/BAA/ABB"), Lock("A/B"), shorter_than);
    while (!stuck.Think(kHintStatesPerSlice)) {
    }
    EXPECT_FALSE(stuck.way());
    EXPECT_EQ(stuck.gave_up(), shorter_than == 40);
  }
  // A glyph the lock has none of.
  EXPECT_FALSE(Search(Lock("AB/BA"), Lock("AC/CA"), 12));
}

}  // namespace
}  // namespace talmeth
