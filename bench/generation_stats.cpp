// Generates the runs of many consecutive seeds and reports the spread of the
// time one run takes and how often a gate's generation gave up and had to be
// run again.
//   generation-stats [COUNT [FIRST]]   seeds FIRST .. FIRST + COUNT - 1
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/run_generator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kDefaultCount = 100000;
constexpr int kRetimings = 5;
constexpr std::size_t kListedSeeds = 10;
constexpr double kPercentile99 = 0.99;

struct Timed {
  double micros;
  std::uint32_t seed;
};

struct RunResult {
  double micros;
  int give_ups;
};

RunResult GenerateOnce(const std::uint32_t seed) {
  const Clock::time_point start = Clock::now();
  talmeth::RunGenerator run(seed);
  run.Generate();
  const Clock::time_point end = Clock::now();
  return {std::chrono::duration<double, std::micro>(end - start).count(), run.give_ups};
}

// The slowest run may have been slowed by the machine; its best of a few
// repeats shows what the seed itself costs.
double Retime(const std::uint32_t seed) {
  double best = GenerateOnce(seed).micros;
  for (int i = 1; i < kRetimings; ++i) {
    best = std::min(best, GenerateOnce(seed).micros);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : kDefaultCount;
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
  if (count == 0) {
    std::fputs("usage: generation-stats [COUNT [FIRST]]\n", stderr);
    return 2;
  }
  std::vector<Timed> times;
  times.reserve(count);
  std::uint64_t give_ups = 0;
  std::vector<std::uint32_t> seeds_with_give_ups;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto seed = static_cast<std::uint32_t>(first + i);
    const RunResult result = GenerateOnce(seed);
    times.push_back({result.micros, seed});
    give_ups += static_cast<std::uint64_t>(result.give_ups);
    if (result.give_ups > 0) {
      seeds_with_give_ups.push_back(seed);
    }
  }
  const auto by_time = [](const Timed& a, const Timed& b) { return a.micros < b.micros; };
  std::sort(times.begin(), times.end(), by_time);
  const Timed& worst = times.back();
  std::printf("seeds %llu from %llu\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(first));
  std::printf(
      "median %.1f us, 99th percentile %.1f us, worst %.1f us (seed %u, best of %d "
      "repeats %.1f us)\n",
      times[times.size() / 2].micros,
      times[static_cast<std::size_t>(kPercentile99 * (times.size() - 1))].micros, worst.micros,
      worst.seed, kRetimings, Retime(worst.seed));
  std::printf("generations given up and run again: %llu, in %zu runs\n",
              static_cast<unsigned long long>(give_ups), seeds_with_give_ups.size());
  for (std::size_t i = 0; i < seeds_with_give_ups.size() && i < kListedSeeds; ++i) {
    std::printf("  seed %u\n", seeds_with_give_ups[i]);
  }
  return 0;
}
