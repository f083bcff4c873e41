/*
 * Gives a screen's optional hooks defaults that do nothing, and averages the frame rate over a
 * ring of recent frame times.
 */
#include "framework/screen.h"

#include <limits>
#include <numeric>

// A pure virtual destructor still needs this body, because every derived destructor calls it.
Screen::~Screen() = default;

void Screen::loader(Graphics& /*graphics*/) const {}

std::unique_ptr<Screen> Screen::next_screen() const { return nullptr; }

std::string Screen::get_music_track() const { return {}; }

float Screen::fps() const {
  constexpr float kMsPerSecond = 1000.0F;
  // The sum wraps like the 32-bit counter it is.
  const std::uint32_t total = std::accumulate(frame_times.begin(), frame_times.end(), 0U);
  if (total == 0) {
    return std::numeric_limits<float>::infinity();
  }
  // Thirty frames of 20 ms sum to 600, giving 30000 / 600 = 50.
  return kMsPerSecond * static_cast<float>(kFrameCount) / static_cast<float>(total);
}

void Screen::count_frame(unsigned int elapsed_ms) {
  frame_times[frame_index] = elapsed_ms;
  frame_index = (frame_index + 1) % kFrameCount;
}
