#pragma once

#include <cstdio>
#include <ctime>

// CPU time per frame of a paced loop, all threads of the process together
// (the GL rasteriser and the audio mixer work beside the main thread). The
// first frames are left out while caches and the pacing settle.
class FrameMeter {
 public:
  explicit FrameMeter(const int warm_up_frames) : warm_up_frames(warm_up_frames) {}

  void Frame() {
    if (++frames == warm_up_frames) {
      cpu_start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      wall_start = Seconds(CLOCK_MONOTONIC);
    }
  }

  // One line, "NAME: cpu_ms_per_frame C wall_ms_per_frame W frames N", for the
  // benchmark script to read.
  void Report(const char* name) const {
    const int measured = frames - warm_up_frames;
    if (measured <= 0) {
      std::printf("%s: too few frames to measure\n", name);
      return;
    }
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    const double wall = Seconds(CLOCK_MONOTONIC) - wall_start;
    std::printf("%s: cpu_ms_per_frame %.3f wall_ms_per_frame %.3f frames %d\n", name,
                kMillisPerSecond * cpu / measured, kMillisPerSecond * wall / measured, measured);
  }

 private:
  static constexpr double kMillisPerSecond = 1000.0;
  static constexpr double kNanosPerSecond = 1e9;

  static double Seconds(const clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNanosPerSecond;
  }

  const int warm_up_frames;
  int frames = 0;
  double cpu_start = 0;
  double wall_start = 0;
};
