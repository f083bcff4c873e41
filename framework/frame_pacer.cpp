#include "framework/frame_pacer.h"

#include <algorithm>

namespace {

constexpr int kUnknownRefreshHz = 60;
constexpr double kMillisPerSecond = 1000.0;
// A frame that ends before this share of the period has not been held back by
// the display; one that a present in step with it ends is never that quick.
constexpr double kQuickShare = 0.75;
// Quick frames among the remembered ones that mean the display does not pace:
// most of them, so that a stray quick frame (the first presents of a triple
// buffer, a frame after a long one) changes nothing. The loop stops pacing
// only when as many of them are full frames again.
constexpr std::size_t kQuickFramesToPace = 6;
constexpr std::size_t kFullFramesToStop = 6;

double period_of(const int refresh_hz) {
  return kMillisPerSecond / (refresh_hz > 0 ? refresh_hz : kUnknownRefreshHz);
}

}  // namespace

FramePacer::FramePacer(const int refresh_hz) : period_ms_(period_of(refresh_hz)) {}

void FramePacer::set_refresh_hz(const int refresh_hz) { period_ms_ = period_of(refresh_hz); }

double FramePacer::presented(const double now_ms) {
  if (!frame_start_) {
    frame_start_ = now_ms;
    return 0;
  }
  quick_[next_] = now_ms - *frame_start_ < kQuickShare * period_ms_;
  next_ = (next_ + 1) % kHistory;
  const auto quick = static_cast<std::size_t>(std::count(quick_.begin(), quick_.end(), true));
  if (quick >= kQuickFramesToPace) {
    pacing_ = true;
  } else if (kHistory - quick >= kFullFramesToStop) {
    pacing_ = false;
  }
  // The next frame starts one period after this one started, not after the
  // wait really ended, so that a late wake-up does not slow the pace down.
  const double deadline = *frame_start_ + period_ms_;
  const double wait = pacing_ ? std::max(deadline - now_ms, 0.0) : 0.0;
  frame_start_ = now_ms + wait;
  return wait;
}

void FramePacer::restart() { frame_start_.reset(); }
