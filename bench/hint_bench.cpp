// What the hint costs, and how often its search finds a way. A player who
// leaves the known way makes a detour of a few random shifts; the hint then
// searches a slice a frame until it finds a way back or gives up.
//   hint_bench                  Google Benchmark: the costliest slice, per gate
//   hint_bench --detours [N]    for N seeds (default 200), per gate and
//                               detour length 1 to 10: how often a way is
//                               found, and the most slices a search took
// On a shared machine the least of the repetitions is the figure to read:
//   hint_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/gate_play.h"
#include "game/model/hint_search.h"
#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/random.h"
#include "game/model/run_generator.h"

namespace {

using talmeth::GatePlay;
using talmeth::LockPuzzle;
using talmeth::RunGenerator;
using Hint = GatePlay::Hint;

constexpr int kGates = 8;
constexpr int kLongestDetour = 10;
constexpr std::uint32_t kDefaultSeeds = 200;
constexpr std::uint32_t kBenchSeeds = 12;
constexpr int kMaxSlices = 1000;

// A gate's play, taken some way along its known way, then off it by
// `detour` random shifts of lines longer than one cell.
GatePlay Detour(const RunGenerator& run, const int gate, const int detour, talmeth::Rng& rng) {
  GatePlay play(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
  const LockPuzzle::Trail& way = run.ways[gate];
  const int along = talmeth::Uniform(rng, 0, static_cast<int>(way.size()) / 2);
  for (int step = 0; step < along && !play.open(); ++step) {
    while (play.lock().cursor_x() != way[step].index && LockPuzzle::Vertical(way[step].direction)) {
      play.Move(LockPuzzle::Direction::Right);
    }
    while (play.lock().cursor_y() != way[step].index &&
           !LockPuzzle::Vertical(way[step].direction)) {
      play.Move(LockPuzzle::Direction::Up);
    }
    play.Shift(way[step].direction);
  }
  for (int shift = 0; shift < detour && !play.open() && !play.lock().empty(); ++shift) {
    const auto d = static_cast<LockPuzzle::Direction>(talmeth::Uniform(rng, 0, 3));
    const int moves = talmeth::Uniform(rng, 0, 7);
    for (int m = 0; m < moves; ++m) {
      play.Move(LockPuzzle::Vertical(d) ? LockPuzzle::Direction::Right : LockPuzzle::Direction::Up);
    }
    if (play.CanShift(d)) {
      play.Shift(d);
    }
  }
  return play;
}

int Side(const int gate) {
  RunGenerator run(0);
  run.Generate();
  return run.puzzles[gate].width();
}

struct Outcome {
  bool searched = false;
  bool found = false;
  int slices = 0;
  double worst_slice_ms = 0;
};

Outcome AskUntilAnswered(GatePlay& play) {
  Outcome outcome;
  outcome.searched = !play.HintKnown();
  Hint hint{Hint::Kind::Thinking, {}, 0};
  for (bool first = true; hint.kind == Hint::Kind::Thinking && outcome.slices < kMaxSlices;
       first = false) {
    const auto begin = std::chrono::steady_clock::now();
    hint = first ? play.AskHint(talmeth::kHintStatesPerSlice)
                 : play.ContinueHint(talmeth::kHintStatesPerSlice);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    outcome.worst_slice_ms = std::max(outcome.worst_slice_ms, took.count());
    ++outcome.slices;
  }
  outcome.found = hint.kind == Hint::Kind::Shift;
  return outcome;
}

int Detours(const std::uint32_t seeds) {
  std::printf("gate size  detour  searched  found  found%%  slices(max)  worst slice ms\n");
  for (int gate = 1; gate < kGates; ++gate) {
    for (int detour = 1; detour <= kLongestDetour; ++detour) {
      int searched = 0;
      int found = 0;
      int slices = 0;
      double worst = 0;
      for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        RunGenerator run(seed);
        run.Generate();
        talmeth::Rng rng(seed * 31 + static_cast<std::uint32_t>(detour));
        GatePlay play = Detour(run, gate, detour, rng);
        if (play.open() || play.stuck()) {
          continue;
        }
        const Outcome outcome = AskUntilAnswered(play);
        if (!outcome.searched) {
          continue;
        }
        ++searched;
        found += outcome.found ? 1 : 0;
        slices = std::max(slices, outcome.slices);
        worst = std::max(worst, outcome.worst_slice_ms);
      }
      std::printf("%d %dx%d    %6d  %8d  %5d  %5.1f%%  %11d  %14.2f\n", gate, Side(gate),
                  Side(gate), detour, searched, found,
                  searched > 0 ? 100.0 * found / searched : 100.0, slices, worst);
    }
  }
  return 0;
}

}  // namespace

namespace {

struct SearchCase {
  LockPuzzle lock;
  LockPuzzle key;
  std::vector<LockPuzzle> goals;
};

// The locks that detours of the gate leave the hint to search from, with the
// goals the game gives the search: the key and the known way's locks.
std::vector<SearchCase> SearchCases(const int gate) {
  std::vector<SearchCase> cases;
  for (std::uint32_t seed = 0; seed < kBenchSeeds; ++seed) {
    RunGenerator run(seed);
    run.Generate();
    std::vector<LockPuzzle> goals = {run.solutions[gate]};
    for (const LockPuzzle& lock : talmeth::LocksOnWay(run.puzzles[gate], run.ways[gate])) {
      goals.push_back(lock);
    }
    for (int detour = 1; detour <= kLongestDetour; ++detour) {
      talmeth::Rng rng(seed * 31 + static_cast<std::uint32_t>(detour));
      const GatePlay play = Detour(run, gate, detour, rng);
      if (!play.HintKnown()) {
        cases.push_back({play.lock(), play.key(), goals});
      }
    }
  }
  return cases;
}

// One frame's share of the search, the first of each search, which also
// takes the search's room: the costliest a frame waits for the hint. The
// counter worst_ms is the costliest single slice seen.
void BM_HintSlice(benchmark::State& state) {
  const std::vector<SearchCase> cases = SearchCases(static_cast<int>(state.range(0)));
  double worst_ms = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const SearchCase& c = cases[next++ % cases.size()];
    const auto begin = std::chrono::steady_clock::now();
    talmeth::HintSearch search(c.lock, c.key, c.goals);
    benchmark::DoNotOptimize(search.Think(talmeth::kHintStatesPerSlice));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count());
    worst_ms = std::max(worst_ms, took.count() * 1000);
  }
  state.counters["worst_ms"] = worst_ms;
  state.counters["frame_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_HintSlice)->DenseRange(5, 7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--detours") == 0) {
    return Detours(argc >= 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
                             : kDefaultSeeds);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
