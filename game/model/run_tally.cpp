/*
 * Sums what the play of each passed gate counted and writes a time in milliseconds as clock text.
 */
#include "game/model/run_tally.h"

#include <cmath>
#include <cstdio>

namespace talmeth {

// RunPlay::PassGate calls this before it loads the next gate, which replaces the play and its
// counts. The time is not touched here.
void RunTally::Add(const GatePlay& play) {
  shifts += play.shifts_made();
  undos += play.undos_made();
  hints += play.hints_asked();
  par += play.par();
}

std::string ClockText(double ms) {
  constexpr long long kSecondsPerHour = 3600;
  constexpr long long kSecondsPerMinute = 60;
  // A negative or broken time reads as none at all rather than as nonsense.
  const long long seconds =
      std::isfinite(ms) && ms > 0 ? static_cast<long long>(std::floor(ms / 1000)) : 0;
  // 3723000 ms are 3723 seconds: 1 hour, then 123 / 60 = 2 minutes and 3 seconds, shown as
  // "1:02:03".
  const long long hours = seconds / kSecondsPerHour;
  const long long minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
  const long long rest = seconds % kSecondsPerMinute;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
  }
  return text;
}

}  // namespace talmeth
