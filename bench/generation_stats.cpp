// Generates the runs of many consecutive seeds and reports the spread of the
// time one run takes and how often a gate's generation gave up and had to be
// run again. Times are the thread's CPU time, which a busy machine disturbs
// far less than wall time.
//   generation-stats [COUNT [FIRST]]   seeds FIRST .. FIRST + COUNT - 1
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/model/run_generator.h"

namespace {

constexpr std::uint64_t kDefaultCount = 100000;
constexpr int kTimings = 2;
constexpr int kRetimings = 5;
constexpr std::size_t kRetimedSlowest = 50;
constexpr double kNanosPerMicro = 1000.0;
constexpr double kMicrosPerSecond = 1e6;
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

double CpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * kMicrosPerSecond +
         static_cast<double>(now.tv_nsec) / kNanosPerMicro;
}

RunResult GenerateOnce(const std::uint32_t seed) {
  const double start = CpuMicros();
  talmeth::RunGenerator run(seed);
  run.Generate();
  return {CpuMicros() - start, run.give_ups()};
}

// A slow run may have been slowed by the machine; its best of a few repeats
// shows what the seed itself costs.
double BestOf(const std::uint32_t seed, const int timings) {
  double best = GenerateOnce(seed).micros;
  for (int i = 1; i < timings; ++i) {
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
    RunResult result = GenerateOnce(seed);
    result.micros = std::min(result.micros, BestOf(seed, kTimings - 1));
    times.push_back({result.micros, seed});
    give_ups += static_cast<std::uint64_t>(result.give_ups);
    if (result.give_ups > 0) {
      seeds_with_give_ups.push_back(seed);
    }
  }
  const auto by_time = [](const Timed& a, const Timed& b) { return a.micros < b.micros; };
  std::sort(times.begin(), times.end(), by_time);
  // The worst case is the slowest of the slowest seeds once each is re-timed.
  Timed worst{0.0, 0};
  for (std::size_t i = 0; i < kRetimedSlowest && i < times.size(); ++i) {
    const Timed& slow = times[times.size() - 1 - i];
    const double retimed = BestOf(slow.seed, kRetimings);
    if (retimed > worst.micros) {
      worst = {retimed, slow.seed};
    }
  }
  std::printf("seeds %llu from %llu, CPU time per run, best of %d\n",
              static_cast<unsigned long long>(count), static_cast<unsigned long long>(first),
              kTimings);
  std::printf(
      "median %.1f us, 99th percentile %.1f us, slowest measured %.1f us\n",
      times[times.size() / 2].micros,
      times[static_cast<std::size_t>(kPercentile99 * static_cast<double>(times.size() - 1))].micros,
      times.back().micros);
  std::printf("worst after re-timing the %zu slowest (best of %d): %.1f us, seed %u\n",
              kRetimedSlowest, kRetimings, worst.micros, worst.seed);
  std::printf("generations given up and run again: %llu, in %zu runs\n",
              static_cast<unsigned long long>(give_ups), seeds_with_give_ups.size());
  for (std::size_t i = 0; i < seeds_with_give_ups.size() && i < kListedSeeds; ++i) {
    std::printf("  seed %u\n", seeds_with_give_ups[i]);
  }
  return 0;
}
