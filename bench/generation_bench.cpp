// Time to generate a whole run of eight gates, a new seed every iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/model/run_generator.h"

namespace {

void GenerateRun(benchmark::State& state) {
  std::uint32_t seed = 0;
  for (auto _ : state) {
    talmeth::RunGenerator run(seed++);
    run.Generate();
    benchmark::DoNotOptimize(run.puzzles.data());
  }
}
BENCHMARK(GenerateRun)->Unit(benchmark::kMicrosecond);

void GenerateRunRecordingTrails(benchmark::State& state) {
  std::uint32_t seed = 0;
  for (auto _ : state) {
    talmeth::RunGenerator run(seed++);
    std::vector<talmeth::LockPuzzle::Trail> trails;
    run.Generate(&trails);
    benchmark::DoNotOptimize(trails.data());
  }
}
BENCHMARK(GenerateRunRecordingTrails)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
