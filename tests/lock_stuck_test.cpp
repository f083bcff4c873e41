#include "game/model/lock_stuck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <iostream>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/run_generator.h"
#include "game/model/stuck_rules.h"
#include "tests/lock_testing.h"

namespace talmeth {
namespace {

using testing::Lock;
using Basis = StuckFinding::Basis;
using Direction = LockPuzzle::Direction;

constexpr std::array<Direction, 4> kDirections = {Direction::Up, Direction::Down, Direction::Left,
                                                  Direction::Right};

bool AtRest(const LockPuzzle& lock) {
  return lock.MatchedRows().empty() && lock.MatchedColumns().empty();
}

// The locks one shift and its cascade lead to, every line in every direction:
// the model's own moves, which the search must agree with.
std::vector<LockPuzzle> Moves(const LockPuzzle& lock) {
  std::vector<LockPuzzle> after;
  for (const Direction d : kDirections) {
    const int lines = LockPuzzle::Vertical(d) ? lock.width() : lock.height();
    for (int index = 0; index < lines; ++index) {
      LockPuzzle next = lock;
      next.ShiftLine(d, index);
      next.ClearAll();
      after.push_back(next);
    }
  }
  return after;
}

// Nine by eight, larger than any gate's lock; every row a turn of the one
// below, so that no line matches.
constexpr std::string_view kLargerThanAnyGate =
    "HIABCDEFG/GHIABCDEF/FGHIABCDE/EFGHIABCD/DEFGHIABC/CDEFGHIAB/BCDEFGHIA/ABCDEFGHI";

const char* BasisName(const Basis basis) {
  switch (basis) {
    case Basis::Rules:
      return "the rules";
    case Basis::Search:
      return "the search";
    case Basis::Budget:
      break;
  }
  return "the budget";
}

TEST(LockStuckTest, KnowsTheseLocksAndWhatDecided) {
  struct Case {
    std::string lock;
    std::string key;
    bool stuck;
    Basis basis;
  };
  for (const Case& c : std::vector<Case>{
           // An open lock is never stuck, however small.
           {"", "", false, Basis::Rules},
           {"A", "A", false, Basis::Rules},
           {"AB/BA", "AB/BA", false, Basis::Rules},
           {"AA/AB", "AA/AB", false, Basis::Rules},
           // Sizes never grow.
           {"", "AB", true, Basis::Rules},
           {"", "A", true, Basis::Rules},
           {"AB/BA", "ABC", true, Basis::Rules},
           {"AB/BA", "A/B/A", true, Basis::Rules},
           {"ABC", "A/B", true, Basis::Rules},
           // Nor does a cascade ever leave a single cell behind.
           {"ABA/BAB/ABA", "A", true, Basis::Rules},
           {"A", "B", true, Basis::Rules},
           // Glyphs never appear: too few of one, or none at all.
           {"ABC/BCB/CBC", "AB/BA", true, Basis::Rules},
           {"ABC/BCA/CAB", "AD", true, Basis::Rules},
           // Glyphs leave only in whole lines of two or more: a lone A never
           // leaves; nor do one B and one C when only rows of two can go.
           {"ABC/BCB/CBC", "", true, Basis::Rules},
           {"AB/BC/CA", "AB/CA", true, Basis::Rules},
           // With the width held at the key's, glyphs leave only by whole rows
           // of that width: not two As, Bs or Cs by rows of three, nor three
           // As and three Bs by rows of two; columns alike.
           {"ABC/BCA/CAB", "ABC", true, Basis::Rules},
           {"AB/BA/AB/BA/AB", "AB/BA", true, Basis::Rules},
           {"ABABA/BABAB", "AB/BA", true, Basis::Rules},
           // Something must leave first, a whole line of four, and no glyph
           // has four to spare.
           {"ABCD/BCDA/CDEF/EFAB", "AB/CD", true, Basis::Rules},
           // Every move ends at rest, so a key that is not at rest never shows.
           {"ABA/BAB/ABA", "AA", true, Basis::Rules},
           {"ABA/BAB/ABA", "A/A", true, Basis::Rules},
           // A single line at rest only turns: open if some turn is the key.
           {"ABC", "BCA", false, Basis::Rules},
           {"ABC", "CAB", false, Basis::Rules},
           {"ABC", "ACB", true, Basis::Rules},
           {"ABAB", "BABA", false, Basis::Rules},
           {"ABCDEFGH", "HABCDEFG", false, Basis::Rules},
           {"ABC", "", true, Basis::Rules},
           {"AB", "", true, Basis::Rules},
           {"A/B/C", "B/C/A", false, Basis::Rules},
           {"A/B/C", "A/C/B", true, Basis::Rules},
           {"A/B", "", true, Basis::Rules},
           {"A", "", true, Basis::Rules},
           // The rest is searched, to its end on a lock this small.
           {"ABA/BAB/ABA", "", false, Basis::Search},
           {"AB/BA", "", false, Basis::Search},
           {"BAA/BAA/ABB", "A/B", true, Basis::Search},
           // A lock not at rest (never in play) still clears.
           {"AA/AB", "A/B", false, Basis::Search},
           {"AAA", "", false, Basis::Search},
           {"AA/BB", "", false, Basis::Search},
           // A lock larger than any gate's is left to the rules.
           {std::string(kLargerThanAnyGate), "AB", false, Basis::Budget},
           {std::string(kLargerThanAnyGate), "AJ", true, Basis::Rules},
           {std::string(kLargerThanAnyGate), "AB/AB", true, Basis::Rules},
       }) {
    const StuckFinding finding = FindStuck(Lock(c.lock), Lock(c.key), kStuckSearchBudget);
    EXPECT_EQ(finding.stuck, c.stuck) << c.lock << " to " << c.key;
    EXPECT_EQ(finding.basis, c.basis)
        << c.lock << " to " << c.key << " was decided by " << BasisName(finding.basis);
    EXPECT_EQ(Lock(c.lock).Stuck(Lock(c.key)), c.stuck) << c.lock << " to " << c.key;
  }
}

TEST(LockStuckTest, AnswersNotStuckWhenTheSearchRunsOutOfBudget) {
  // Stuck, as only a search through every state it can reach shows.
  const LockPuzzle lock = Lock("BAA/BAA/ABB");
  const LockPuzzle key = Lock("A/B");
  const StuckFinding searched = FindStuck(lock, key, kStuckSearchBudget);
  ASSERT_TRUE(searched.stuck);
  ASSERT_EQ(searched.basis, Basis::Search);
  EXPECT_TRUE(FindStuck(lock, key, searched.states).stuck);
  for (const int budget : {0, 1, 2, searched.states - 1}) {
    const StuckFinding cut_short = FindStuck(lock, key, budget);
    EXPECT_FALSE(cut_short.stuck) << budget;
    EXPECT_EQ(cut_short.basis, Basis::Budget) << budget;
    EXPECT_LE(cut_short.states, budget);
  }
}

// Which glyphs the next column or row to leave may be made of, the rest of
// the glyphs beyond the key then leaving in whole lines too. Toward a 2 by 2
// key a 4 by 4 lock sheds lines of 4, 3 and 2 glyphs, in one of three sets:
// five A, five B and two C fit none, though each count alone would fit one.
TEST(LockStuckTest, TellsWhichGlyphsMayLeaveInTheNextLine) {
  struct Case {
    const char* lock;
    const char* key;
    const char* columns;
    const char* rows;
  };
  const std::vector<Case> cases = {
      {"ABAB/ABAB/ACDE/BCFG", "DE/FG", "", ""},
      {"ABAB/ABAB/ABDE/BAFG", "DE/FG", "AB", "AB"},
      // Four A and four B toward 2 by 2 from 4 by 3: a row of 4 first, then
      // two columns of 2; two columns of 3 first would leave one glyph 2.
      {"AABB/ABDE/BAFG", "DE/FG", "", "AB"},
      // At the key's size nothing need leave.
      {"BA/AB", "AB/BA", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    const LockPuzzle lock = Lock(c.lock);
    const stuck::GlyphNumbers numbers(lock);
    const stuck::Target target = stuck::MakeTarget(numbers, Lock(c.key));
    const stuck::Board board = numbers.Number(lock);
    const stuck::LeavingGlyphs leaving = stuck::GlyphsThatMayLeave(board.View(), target);
    // Each glyph by its letter: the letter of a cell it stands in, the
    // text's rows top first, the grid's bottom first.
    std::string letters;
    std::string_view text(c.lock);
    for (std::size_t end = text.size(); end != std::string_view::npos && end > 0;) {
      const std::size_t begin = text.rfind('/', end - 1);
      const std::size_t from = begin == std::string_view::npos ? 0 : begin + 1;
      letters += text.substr(from, end - from);
      end = begin;
    }
    const auto named = [&](const std::vector<bool>& glyphs) {
      std::string names;
      for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const auto cell = std::find(board.cells.begin(), board.cells.end(), static_cast<int>(g));
        if (glyphs[g] && cell != board.cells.end()) {
          names += letters[static_cast<std::size_t>(cell - board.cells.begin())];
        }
      }
      return names;
    };
    EXPECT_EQ(named(leaving.columns), c.columns);
    EXPECT_EQ(named(leaving.rows), c.rows);
  }
  // The quick rules count each glyph alone, and cannot tell the first lock.
  const LockPuzzle lock = Lock(cases[0].lock);
  const stuck::GlyphNumbers numbers(lock);
  std::vector<int> surplus;
  EXPECT_EQ(stuck::Judge(numbers.Number(lock).View(),
                         stuck::MakeTarget(numbers, Lock(cases[0].key)), true, surplus),
            stuck::Verdict::Unknown);
}

// The rule is sound: every lock on the way a lock was grown by opens, and
// each has a line that may leave next, unless it is the key's size.
TEST(LockStuckTest, FindsALineToLeaveOnEveryLockOfAGrownWay) {
  constexpr std::uint32_t kSeeds = 100;
  constexpr int kGates = kGateCount;
  const auto any = [](const std::vector<bool>& glyphs) {
    return std::find(glyphs.begin(), glyphs.end(), true) != glyphs.end();
  };
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    for (int gate = 0; gate < kGates; ++gate) {
      const LockPuzzle& key = run.solutions[gate];
      const stuck::GlyphNumbers numbers(run.puzzles[gate]);
      const stuck::Target target = stuck::MakeTarget(numbers, key);
      for (const LockPuzzle& lock : LocksOnWay(run.puzzles[gate], run.ways[gate])) {
        if (lock.width() == key.width() && lock.height() == key.height()) {
          continue;
        }
        const stuck::Board board = numbers.Number(lock);
        const stuck::LeavingGlyphs leaving = stuck::GlyphsThatMayLeave(board.View(), target);
        ASSERT_TRUE(any(leaving.columns) || any(leaving.rows))
            << "seed " << seed << " gate " << gate << " " << lock.ToString();
      }
    }
  }
}

TEST(LockStuckTest, CallsNoLockOfAnyGateStuckAtItsStart) {
  constexpr std::uint32_t kSeeds = 4;
  constexpr int kGates = kGateCount;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    for (int gate = 0; gate < kGates; ++gate) {
      const StuckFinding finding =
          FindStuck(run.puzzles[gate], run.solutions[gate], kStuckSearchBudget);
      EXPECT_FALSE(finding.stuck) << "seed " << seed << " gate " << gate;
      EXPECT_LE(finding.states, kStuckSearchBudget);
    }
  }
}

// Every grid of one to three rows and one to three columns over the glyphs A,
// B and C, and the empty grid, each by a number: 0 for the empty grid, then
// size by size, the glyphs of a grid read as the digits of its number.
class SmallGrids {
 public:
  static constexpr int kSide = 3;
  static constexpr int kGlyphs = 3;

  SmallGrids() {
    int next = 1;
    for (int height = 1; height <= kSide; ++height) {
      for (int width = 1; width <= kSide; ++width) {
        first_[height][width] = next;
        next += Power(width * height);
      }
    }
    count_ = next;
  }

  int Count() const { return count_; }

  LockPuzzle Grid(const int number) const {
    for (int height = 1; height <= kSide; ++height) {
      for (int width = 1; width <= kSide; ++width) {
        const int place = number - first_[height][width];
        if (place >= 0 && place < Power(width * height)) {
          return Spell(width, height, place);
        }
      }
    }
    return LockPuzzle();
  }

  int NumberOf(const LockPuzzle& lock) const {
    if (lock.empty()) {
      return 0;
    }
    int place = 0;
    for (auto row = lock.grid().rbegin(); row != lock.grid().rend(); ++row) {
      for (auto glyph = row->rbegin(); glyph != row->rend(); ++glyph) {
        place = place * kGlyphs + (*glyph - 1);
      }
    }
    return first_[lock.height()][lock.width()] + place;
  }

 private:
  static int Power(const int cells) {
    int power = 1;
    for (int cell = 0; cell < cells; ++cell) {
      power *= kGlyphs;
    }
    return power;
  }

  static LockPuzzle Spell(const int width, const int height, int place) {
    LockPuzzle::Grid rows(height, LockPuzzle::Row(width));
    for (LockPuzzle::Row& row : rows) {
      for (int& glyph : row) {
        glyph = place % kGlyphs + 1;
        place /= kGlyphs;
      }
    }
    return LockPuzzle(rows);
  }

  std::array<std::array<int, kSide + 1>, kSide + 1> first_{};
  int count_ = 0;
};

// The keys a reference answers for, as places in a KeySet.
constexpr std::size_t kMaxKeys = 128;
using KeySet = std::bitset<kMaxKeys>;

// Which keys every small grid can reach, worked out from the model's own
// moves without a search per grid. A shift that clears nothing can be undone
// by the opposite shift, so the grids at rest of one size fall into groups
// that reach each other, while a shift that clears leads to a smaller grid.
// A group thus reaches its own grids and all that the smaller grids it leads
// to reach, and the groups are worked out smallest first.
class SmallReach {
 public:
  SmallReach(const SmallGrids& grids, const std::vector<int>& keys)
      : key_places_(static_cast<std::size_t>(grids.Count()), -1),
        group_(static_cast<std::size_t>(grids.Count())),
        reach_(static_cast<std::size_t>(grids.Count())) {
    for (std::size_t place = 0; place < keys.size(); ++place) {
      key_places_[keys[place]] = static_cast<int>(place);
    }
    std::iota(group_.begin(), group_.end(), 0);
    std::vector<std::vector<int>> moves(static_cast<std::size_t>(grids.Count()));
    std::vector<int> areas(static_cast<std::size_t>(grids.Count()));
    std::vector<bool> at_rest(static_cast<std::size_t>(grids.Count()));
    for (int number = 0; number < grids.Count(); ++number) {
      const LockPuzzle lock = grids.Grid(number);
      areas[number] = lock.width() * lock.height();
      at_rest[number] = AtRest(lock);
      for (const LockPuzzle& next : Moves(lock)) {
        moves[number].push_back(grids.NumberOf(next));
      }
      // A move of the cursor sets off the cascade of a lock not at rest.
      if (!at_rest[number]) {
        LockPuzzle settled = lock;
        settled.ClearAll();
        moves[number].push_back(grids.NumberOf(settled));
      }
    }
    JoinGroups(moves, areas, at_rest);
    ReachFromGroups(moves, areas, at_rest);
  }

  bool CanReach(const int lock, const std::size_t key_place) const {
    return reach_[lock][key_place];
  }

 private:
  int GroupOf(int number) {
    while (group_[number] != number) {
      group_[number] = group_[group_[number]];
      number = group_[number];
    }
    return number;
  }

  KeySet KeyBit(const int number) const {
    KeySet bit;
    if (key_places_[number] >= 0) {
      bit.set(static_cast<std::size_t>(key_places_[number]));
    }
    return bit;
  }

  void JoinGroups(const std::vector<std::vector<int>>& moves, const std::vector<int>& areas,
                  const std::vector<bool>& at_rest) {
    for (std::size_t number = 0; number < moves.size(); ++number) {
      for (const int next : moves[number]) {
        if (at_rest[number] && areas[next] == areas[number]) {
          group_[GroupOf(static_cast<int>(number))] = GroupOf(next);
        }
      }
    }
  }

  void ReachFromGroups(const std::vector<std::vector<int>>& moves, const std::vector<int>& areas,
                       const std::vector<bool>& at_rest) {
    constexpr int kLargest = SmallGrids::kSide * SmallGrids::kSide;
    std::vector<KeySet> group_reach(moves.size());
    for (int area = 0; area <= kLargest; ++area) {
      for (std::size_t number = 0; number < moves.size(); ++number) {
        if (!at_rest[number] || areas[number] != area) {
          continue;
        }
        KeySet& reach = group_reach[GroupOf(static_cast<int>(number))];
        reach |= KeyBit(static_cast<int>(number));
        for (const int next : moves[number]) {
          if (areas[next] < area) {
            reach |= group_reach[GroupOf(next)];
          }
        }
      }
    }
    // A grid not at rest reaches itself and what its moves reach, all of
    // which are at rest.
    for (std::size_t number = 0; number < moves.size(); ++number) {
      if (at_rest[number]) {
        reach_[number] = group_reach[GroupOf(static_cast<int>(number))];
        continue;
      }
      reach_[number] = KeyBit(static_cast<int>(number));
      for (const int next : moves[number]) {
        reach_[number] |= group_reach[GroupOf(next)];
      }
    }
  }

  std::vector<int> key_places_;
  std::vector<int> group_;
  std::vector<KeySet> reach_;
};

// The empty key and every small grid at rest up to two by two, or one by
// three either way.
std::vector<int> SmallKeys(const SmallGrids& grids) {
  std::vector<int> keys;
  for (int number = 0; number < grids.Count(); ++number) {
    const LockPuzzle key = grids.Grid(number);
    const int longer = std::max(key.width(), key.height());
    const int shorter = std::min(key.width(), key.height());
    if (AtRest(key) && (longer <= 2 || shorter == 1)) {
      keys.push_back(number);
    }
  }
  return keys;
}

// How often Stuck was asked, how often the key was truly out of reach, and
// how much of that Stuck saw.
struct Tally {
  long pairs = 0;
  long unreachable = 0;
  long stuck = 0;
  long budget_spent = 0;

  void Add(const StuckFinding& finding, const bool reachable) {
    ++pairs;
    unreachable += reachable ? 0 : 1;
    stuck += finding.stuck ? 1 : 0;
    budget_spent += finding.basis == Basis::Budget ? 1 : 0;
  }

  // For the record: GoogleTest's XML output and the log.
  void Report(const std::string& name) const {
    const double found = unreachable == 0 ? 1.0 : static_cast<double>(stuck) / unreachable;
    ::testing::Test::RecordProperty(name + "_pairs", std::to_string(pairs));
    ::testing::Test::RecordProperty(name + "_unreachable", std::to_string(unreachable));
    ::testing::Test::RecordProperty(name + "_found_stuck", std::to_string(stuck));
    std::cout << name << ": " << pairs << " pairs, " << unreachable << " unreachable, " << stuck
              << " of these found stuck (" << found * 100.0 << "%), " << budget_spent
              << " left to the budget\n";
  }
};

// Never stuck when the key can be reached, and exactly right whenever the
// answer did not come from the budget.
::testing::AssertionResult Agrees(const LockPuzzle& lock, const LockPuzzle& key,
                                  const bool reachable, const StuckFinding& finding) {
  if (finding.stuck && reachable) {
    return ::testing::AssertionFailure()
           << lock.ToString() << " was called stuck but can still reach " << key.ToString();
  }
  if (finding.basis != Basis::Budget && !finding.stuck && !reachable) {
    return ::testing::AssertionFailure()
           << lock.ToString() << " was called open by " << BasisName(finding.basis)
           << " but can never reach " << key.ToString();
  }
  return ::testing::AssertionSuccess();
}

// The quick rules alone are asked about every lock at rest and every small
// key; the whole of Stuck, search and all, about every lock, at rest or not,
// and the keys of one shape for each way the glyphs can repeat (the locks
// hold every naming of the glyphs), since searching every pair would take
// minutes under the sanitizers.
TEST(LockStuckTest, NeverCallsStuckASmallLockThatCanReachItsKey) {
  const SmallGrids grids;
  const std::vector<int> keys = SmallKeys(grids);
  ASSERT_LE(keys.size(), kMaxKeys);
  const SmallReach reach(grids, keys);
  std::vector<LockPuzzle> key_locks;
  for (const int key : keys) {
    key_locks.push_back(grids.Grid(key));
  }
  const std::vector<std::string> searched_keys = {"",    "AB",  "A/B",   "AB/BA", "AB/CA",
                                                  "ABA", "ABC", "A/A/B", "A/B/C"};
  std::vector<std::size_t> searched_places;
  for (const std::string& text : searched_keys) {
    const auto place = std::find(keys.begin(), keys.end(), grids.NumberOf(Lock(text)));
    ASSERT_NE(place, keys.end()) << text;
    searched_places.push_back(static_cast<std::size_t>(place - keys.begin()));
  }
  Tally quick;
  Tally searched;
  long locks_at_rest = 0;
  for (int number = 0; number < grids.Count(); ++number) {
    const LockPuzzle lock = grids.Grid(number);
    if (AtRest(lock)) {
      ++locks_at_rest;
      for (std::size_t place = 0; place < keys.size(); ++place) {
        const LockPuzzle& key = key_locks[place];
        const bool reachable = reach.CanReach(number, place);
        const StuckFinding finding = FindStuck(lock, key, 0);
        quick.Add(finding, reachable);
        ASSERT_TRUE(Agrees(lock, key, reachable, finding));
      }
    }
    for (const std::size_t place : searched_places) {
      const LockPuzzle& key = key_locks[place];
      const bool reachable = reach.CanReach(number, place);
      const StuckFinding finding = FindStuck(lock, key, kStuckSearchBudget);
      searched.Add(finding, reachable);
      ASSERT_TRUE(Agrees(lock, key, reachable, finding));
    }
  }
  std::cout << grids.Count() << " locks, " << locks_at_rest << " at rest; " << keys.size()
            << " keys\n";
  quick.Report("quick_rules");
  searched.Report("with_search");
  EXPECT_EQ(searched.budget_spent, 0) << "every search of a lock this small runs to its end";
}

// Every lock the player can reach from a start, the model's own moves
// breadth first, with the moves between them.
class PlayerReach {
 public:
  explicit PlayerReach(const LockPuzzle& start) {
    NumberOf(start);
    for (std::size_t at = 0; at < locks_.size(); ++at) {
      for (const LockPuzzle& next : Moves(locks_[at])) {
        const int number = NumberOf(next);
        moves_[at].push_back(number);
      }
    }
  }

  const std::vector<LockPuzzle>& locks() const { return locks_; }

  // Which locks can still come to the key: its moves walked backwards.
  std::vector<bool> CanReach(const LockPuzzle& key) const {
    std::vector<bool> can(locks_.size(), false);
    const auto found = numbers_.find(key.grid());
    if (found == numbers_.end()) {
      return can;
    }
    std::vector<std::vector<int>> before(locks_.size());
    for (std::size_t number = 0; number < moves_.size(); ++number) {
      for (const int next : moves_[number]) {
        before[next].push_back(static_cast<int>(number));
      }
    }
    std::vector<int> waiting = {found->second};
    can[found->second] = true;
    while (!waiting.empty()) {
      const int number = waiting.back();
      waiting.pop_back();
      for (const int earlier : before[number]) {
        if (!can[earlier]) {
          can[earlier] = true;
          waiting.push_back(earlier);
        }
      }
    }
    return can;
  }

 private:
  int NumberOf(const LockPuzzle& lock) {
    const auto [place, added] = numbers_.emplace(lock.grid(), static_cast<int>(locks_.size()));
    if (added) {
      locks_.push_back(lock);
      moves_.emplace_back();
    }
    return place->second;
  }

  std::map<LockPuzzle::Grid, int> numbers_;
  std::vector<LockPuzzle> locks_;
  std::vector<std::vector<int>> moves_;
};

// Every lock the player can come to in the first gates, three by three with
// two and four glyphs, against the gate's solution.
TEST(LockStuckTest, NeverCallsStuckALockOfTheFirstGatesThatCanStillOpen) {
  constexpr std::uint32_t kSeeds = 12;
  Tally tally;
  const auto check_gate = [&tally](const RunGenerator& run, const int gate) {
    const PlayerReach reach(run.puzzles[gate]);
    const LockPuzzle& solution = run.solutions[gate];
    const std::vector<bool> can = reach.CanReach(solution);
    ASSERT_TRUE(can[0]) << run.puzzles[gate].ToString() << " never opens";
    for (std::size_t number = 0; number < can.size(); ++number) {
      const LockPuzzle& lock = reach.locks()[number];
      const StuckFinding finding = FindStuck(lock, solution, kStuckSearchBudget);
      tally.Add(finding, can[number]);
      ASSERT_TRUE(Agrees(lock, solution, can[number], finding));
    }
  };
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    // The first gate's lock and solution are the same in every run.
    for (const int gate : seed == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{1, 2}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " gate " + std::to_string(gate));
      check_gate(run, gate);
      if (HasFatalFailure()) {
        return;
      }
    }
  }
  tally.Report("first_gates");
  EXPECT_EQ(tally.budget_spent, 0) << "every search of the first gates runs to its end";
}

}  // namespace
}  // namespace talmeth
