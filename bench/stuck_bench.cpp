// What LockPuzzle::Stuck costs. The game asks it once after every change of
// the lock, so its search budget is chosen here: the later gates' large locks
// mostly spend all of it and must stay near 2 ms a call, while the small locks
// of the first gates must be searched to their end. On a shared machine the
// least of the repetitions is the figure to read:
//   stuck_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/lock_stuck.h"
#include "game/model/random.h"
#include "game/model/run_generator.h"

namespace {

using talmeth::FindStuck;
using talmeth::LockPuzzle;
using talmeth::RunGenerator;
using talmeth::StuckFinding;

constexpr std::uint32_t kSeeds = 16;
constexpr int kFirstLargeGate = 5;
constexpr int kLastGate = 7;
constexpr int kSmallGates = 3;
constexpr int kSmallGlyphs = 4;
constexpr int kPlayedShifts = 24;
constexpr std::uint32_t kPlaySeed = 1;

struct Case {
  LockPuzzle lock;
  LockPuzzle key;
};

std::vector<RunGenerator> Runs() {
  std::vector<RunGenerator> runs;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    runs.emplace_back(seed);
    runs.back().Generate();
  }
  return runs;
}

// Each run's lock of the gate against its solution: no rule decides these.
std::vector<Case> GateCases(const int gate) {
  std::vector<Case> cases;
  for (const RunGenerator& run : Runs()) {
    cases.push_back({run.puzzles[gate], run.solutions[gate]});
  }
  return cases;
}

// What the game asks on the later gates: every lock that random shifts of any
// line lead to from the gate's lock, cascades and all.
std::vector<Case> PlayedCases() {
  talmeth::Rng rng(kPlaySeed);
  std::vector<Case> cases;
  for (const RunGenerator& run : Runs()) {
    for (int gate = kFirstLargeGate; gate <= kLastGate; ++gate) {
      LockPuzzle lock = run.puzzles[gate];
      for (int shift = 0; shift < kPlayedShifts && !lock.empty(); ++shift) {
        const auto d = static_cast<LockPuzzle::Direction>(talmeth::Uniform(rng, 0, 3));
        const int lines = LockPuzzle::Vertical(d) ? lock.width() : lock.height();
        lock.ShiftLine(d, talmeth::Uniform(rng, 0, lines - 1));
        lock.ClearAll();
        cases.push_back({lock, run.solutions[gate]});
      }
    }
  }
  return cases;
}

// The first gates' locks, three by three with two to four glyphs, against the
// empty key and every two glyphs side by side or one above the other: many of
// these can only be answered by searching every state the lock can reach.
// Then the two searches that take longest among all locks of three by three
// with up to four glyphs and all smaller keys: the longest to find a key, and
// the longest to find a lock stuck.
std::vector<Case> SmallCases() {
  std::vector<std::string> keys = {""};
  for (char first = 'A'; first < 'A' + kSmallGlyphs; ++first) {
    for (char second = 'A'; second < 'A' + kSmallGlyphs; ++second) {
      if (first != second) {
        keys.push_back({first, second});
        keys.push_back({first, '/', second});
      }
    }
  }
  std::vector<Case> cases;
  for (const RunGenerator& run : Runs()) {
    for (int gate = 0; gate < kSmallGates; ++gate) {
      for (const std::string& key : keys) {
        cases.push_back({run.puzzles[gate], LockPuzzle::FromString(key).value()});
      }
    }
  }
  for (const auto& [lock, key] :
       {std::pair<const char*, const char*>{"CDD/ABC/AAD", "DC/DB/CD"}, {"BCC/ABC/CCA", "BA/AB"}}) {
    cases.push_back({LockPuzzle::FromString(lock).value(), LockPuzzle::FromString(key).value()});
  }
  return cases;
}

// Calls Stuck on the cases in turn, and counts how often the budget was spent
// and the most states one search held.
void Measure(benchmark::State& state, const std::vector<Case>& cases, const int budget) {
  std::size_t next = 0;
  long calls = 0;
  long spent = 0;
  int most_states = 0;
  for (auto _ : state) {
    const Case& c = cases[next];
    next = (next + 1) % cases.size();
    const StuckFinding finding = FindStuck(c.lock, c.key, budget);
    benchmark::DoNotOptimize(finding);
    ++calls;
    spent += finding.basis == StuckFinding::Basis::Budget ? 1 : 0;
    most_states = std::max(most_states, finding.states);
  }
  state.counters["budget_spent"] = static_cast<double>(spent) / static_cast<double>(calls);
  state.counters["most_states"] = most_states;
}

double Least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void StuckOnLargeLock(benchmark::State& state) {
  Measure(state, GateCases(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)));
}
BENCHMARK(StuckOnLargeLock)
    ->ArgNames({"gate", "budget"})
    ->ArgsProduct({benchmark::CreateDenseRange(kFirstLargeGate, kLastGate, 1),
                   {5000, 10000, 15000, 20000, 25000, 30000}})
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

void StuckWhilePlayingLaterGates(benchmark::State& state) {
  Measure(state, PlayedCases(), static_cast<int>(state.range(0)));
}
BENCHMARK(StuckWhilePlayingLaterGates)
    ->ArgName("budget")
    ->Arg(talmeth::kStuckSearchBudget)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

void StuckOnSmallLock(benchmark::State& state) {
  Measure(state, SmallCases(), static_cast<int>(state.range(0)));
}
BENCHMARK(StuckOnSmallLock)
    ->ArgName("budget")
    ->Arg(talmeth::kStuckSearchBudget)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
