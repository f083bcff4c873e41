// What the hint costs, and how good its ways are. Before the first hint of a
// gate its way is made short, a slice a frame; a player who leaves that way
// makes a detour of random shifts, and the hint then searches a slice a
// frame until it finds a way on or gives up.
//   hint_bench                  Google Benchmark: the costliest slice of a
//                               search and of the shortening, per gate
//   hint_bench --detours [N]    for N seeds (default 200), per gate and
//                               detour length 1 to 20: how often the first
//                               answer is a shift, the most slices (frames)
//                               a hint took and the costliest slice
//   hint_bench --steps [N]      for N seeds (default 100), per gate: the
//                               shifts of the way as grown and as shortened
//                               (the hinted steps from the start lock), the
//                               share proven shortest, and the frames and
//                               the costliest slice of the shortening
// On a shared machine the least of the repetitions is the figure to read:
//   hint_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/model/gate_play.h"
#include "game/model/hint_search.h"
#include "game/model/known_way.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/random.h"
#include "game/model/run_generator.h"
#include "game/model/short_way.h"

namespace {

using talmeth::GatePlay;
using talmeth::LockPuzzle;
using talmeth::RunGenerator;
using Hint = GatePlay::Hint;

constexpr int kGates = talmeth::kGateCount;
constexpr int kLongestDetour = 20;
constexpr std::uint32_t kDefaultSeeds = 200;
constexpr std::uint32_t kDefaultStepSeeds = 100;
constexpr std::uint32_t kBenchSeeds = 12;
constexpr int kMaxSlices = 1000;

// A gate's play with its way made short, as the first hint finds it.
GatePlay Shortened(const RunGenerator& run, const int gate) {
  GatePlay play(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
  while (!play.Think(talmeth::kHintStatesPerSlice)) {
  }
  return play;
}

// A gate's play, taken some way along its shortened way, then off it by
// `detour` random shifts of lines longer than one cell.
GatePlay Detour(const RunGenerator& run, const int gate, const LockPuzzle::Trail& way,
                const int detour, talmeth::Rng& rng) {
  GatePlay play(run.puzzles[gate], run.solutions[gate], way, GatePlay::Way::Shortened);
  const int along = talmeth::Uniform(rng, 0, static_cast<int>(way.size()) / 2);
  for (int step = 0; step < along && !play.open(); ++step) {
    play.Apply(talmeth::Move::ShiftLine(way[static_cast<std::size_t>(step)]));
  }
  for (int shift = 0; shift < detour && !play.open() && !play.lock().empty(); ++shift) {
    const auto d = static_cast<LockPuzzle::Direction>(talmeth::Uniform(rng, 0, 3));
    const int moves = talmeth::Uniform(rng, 0, 7);
    for (int m = 0; m < moves; ++m) {
      play.Apply(talmeth::Move::Cursor(LockPuzzle::Vertical(d) ? LockPuzzle::Direction::Right
                                                               : LockPuzzle::Direction::Up));
    }
    play.Apply(talmeth::Move::Shift(d));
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
  std::printf("gate size  detour  searched  shift first  share  slices(max)  worst slice ms\n");
  for (int gate = 1; gate < kGates; ++gate) {
    std::vector<LockPuzzle::Trail> ways;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
      RunGenerator run(seed);
      run.Generate();
      ways.push_back(Shortened(run, gate).way());
    }
    for (int detour = 1; detour <= kLongestDetour; ++detour) {
      int searched = 0;
      int shift_first = 0;
      int slices = 0;
      double worst = 0;
      for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        RunGenerator run(seed);
        run.Generate();
        talmeth::Rng rng(seed * 31 + static_cast<std::uint32_t>(detour));
        GatePlay play = Detour(run, gate, ways[seed], detour, rng);
        if (play.open() || play.stuck()) {
          continue;
        }
        const Outcome outcome = AskUntilAnswered(play);
        if (!outcome.searched) {
          continue;
        }
        ++searched;
        shift_first += outcome.found ? 1 : 0;
        slices = std::max(slices, outcome.slices);
        worst = std::max(worst, outcome.worst_slice_ms);
      }
      std::printf("%d %dx%d    %6d  %8d  %11d  %5.1f%%  %11d  %14.2f\n", gate, Side(gate),
                  Side(gate), detour, searched, shift_first,
                  searched > 0 ? 100.0 * shift_first / searched : 100.0, slices, worst);
    }
  }
  return 0;
}

int Steps(const std::uint32_t seeds) {
  std::printf("gate size  grown  shortened  proven  frames(max)  worst slice ms\n");
  for (int gate = 1; gate < kGates; ++gate) {
    double grown = 0;
    double shortened = 0;
    int proven = 0;
    int frames = 0;
    double worst = 0;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
      RunGenerator run(seed);
      run.Generate();
      GatePlay play(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
      int slices = 0;
      for (bool done = false; !done; ++slices) {
        const auto begin = std::chrono::steady_clock::now();
        done = play.Think(talmeth::kHintStatesPerSlice);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - begin;
        worst = std::max(worst, took.count());
      }
      frames = std::max(frames, slices);
      grown += static_cast<double>(run.ways[gate].size());
      shortened += play.par();
      proven += play.shortest_known() ? 1 : 0;
    }
    std::printf("%d %dx%d  %5.1f  %9.1f  %5.1f%%  %11d  %14.2f\n", gate, Side(gate), Side(gate),
                grown / seeds, shortened / seeds, 100.0 * proven / seeds, frames, worst);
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
    const LockPuzzle::Trail way = Shortened(run, gate).way();
    std::vector<LockPuzzle> goals = {run.solutions[gate]};
    for (const LockPuzzle& lock : talmeth::LocksOnWay(run.puzzles[gate], way)) {
      goals.push_back(lock);
    }
    for (int detour = 1; detour <= kLongestDetour; ++detour) {
      talmeth::Rng rng(seed * 31 + static_cast<std::uint32_t>(detour));
      const GatePlay play = Detour(run, gate, way, detour, rng);
      if (!play.HintKnown()) {
        cases.push_back({play.lock(), play.key(), goals});
      }
    }
  }
  return cases;
}

// Times one slice an iteration, as a frame waits for it; the counter
// worst_ms is the costliest single slice seen.
template <typename Slice>
void TimeSlices(benchmark::State& state, Slice slice) {
  double worst_ms = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    slice();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count());
    worst_ms = std::max(worst_ms, took.count() * 1000);
  }
  state.counters["worst_ms"] = worst_ms;
  state.counters["frame_ms"] = 1000.0 / 60;
}

// One frame's share of the search, the first of each search, which also
// takes the search's room: the costliest a frame waits for the hint.
void BM_HintSlice(benchmark::State& state) {
  const std::vector<SearchCase> cases = SearchCases(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  TimeSlices(state, [&] {
    const SearchCase& c = cases[next++ % cases.size()];
    talmeth::HintSearch search(c.lock, c.key, c.goals);
    benchmark::DoNotOptimize(search.Think(talmeth::kHintStatesPerSlice));
  });
}
BENCHMARK(BM_HintSlice)->DenseRange(5, 7)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame's share of making a gate's way short, every slice of it in
// turn, begun again once done.
void BM_ShortenSlice(benchmark::State& state) {
  const int gate = static_cast<int>(state.range(0));
  RunGenerator run(0);
  run.Generate();
  std::optional<talmeth::ShortWay> shortening;
  TimeSlices(state, [&] {
    if (!shortening || shortening->done()) {
      shortening.emplace(run.puzzles[gate], run.solutions[gate], run.ways[gate]);
    }
    benchmark::DoNotOptimize(shortening->Think(talmeth::kHintStatesPerSlice));
  });
}
BENCHMARK(BM_ShortenSlice)->DenseRange(3, 7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--steps") == 0) {
    return Steps(argc >= 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
                           : kDefaultStepSeeds);
  }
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
