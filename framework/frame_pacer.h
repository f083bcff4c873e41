#pragma once

#include <array>
#include <cstddef>
#include <optional>

// Keeps the frame loop at the display's refresh rate when presenting does not
// wait for the display. A present in step with the display makes each frame,
// measured from the start of the frame to the end of its present, last about a
// refresh period; when most recent frames end clearly sooner, nothing is
// pacing them and the loop has to wait out the rest of the period itself.
// It goes on doing so until most recent frames last about a period again, so
// that a busy spell of slower frames does not let the quick ones among them
// through unpaced. While the display paces, no wait is ever asked for. Times
// are milliseconds on any steady clock.
class FramePacer {
 public:
  // A rate of 0 or below stands for a display that does not say: 60 Hz.
  explicit FramePacer(int refresh_hz);

  // A frame has just been presented at now; answers how long to wait before
  // the next frame starts.
  double presented(double now_ms);
  // Forgets when the last frame started, for a loop that stopped presenting
  // for a while: the next present only marks a start.
  void restart();
  // Takes the rate of the display the window is on now.
  void set_refresh_hz(int refresh_hz);

  double period_ms() const { return period_ms_; }
  // The loop is waiting out the refresh periods itself.
  bool pacing() const { return pacing_; }

 private:
  // Frames remembered to decide whether the display paces them.
  static constexpr std::size_t kHistory = 8;

  double period_ms_;
  std::optional<double> frame_start_;
  std::array<bool, kHistory> quick_{};
  std::size_t next_ = 0;
  bool pacing_ = false;
};
