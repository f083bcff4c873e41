#pragma once

#include <cstdint>

// The time a window was seen: what the screens are given, so that a game's
// clock stands still while its window is minimised or hidden, or its page's
// tab is in the background. A browser runs no frames there at all, and the
// first frame back would otherwise count the whole absence; a desktop loop
// goes on idling through it. Times are milliseconds on a 32-bit tick counter,
// correct across its wrap; all of them must come from the same clock.
class SeenClock {
 public:
  explicit SeenClock(std::uint32_t now = 0) : last_(now) {}

  // The window was hidden (seen false) or shown again (true) at tick at. A
  // change to what already holds is nothing.
  void set_seen(bool seen, std::uint32_t at) {
    if (seen == seen_) {
      return;
    }
    if (seen) {
      unseen_ += Span(unseen_since_, at);
    } else {
      unseen_since_ = at;
    }
    seen_ = seen;
  }

  // The milliseconds from the previous call (or the start) to now in which
  // the window was seen.
  std::uint32_t elapsed(std::uint32_t now) {
    std::uint32_t unseen = unseen_;
    if (!seen_) {
      unseen += Span(unseen_since_, now);
      // A change told with a tick later than now counts from that tick.
      if (Span(unseen_since_, now) > 0) {
        unseen_since_ = now;
      }
    }
    const std::uint32_t total = now - last_;
    last_ = now;
    unseen_ = 0;
    return unseen >= total ? 0 : total - unseen;
  }

  bool seen() const { return seen_; }

 private:
  // From to to, or 0 when to comes first: a window event may carry a tick
  // taken after the frame's.
  static std::uint32_t Span(std::uint32_t from, std::uint32_t to) {
    const std::uint32_t span = to - from;
    return span > UINT32_MAX / 2 ? 0 : span;
  }

  std::uint32_t last_;
  std::uint32_t unseen_ = 0;
  std::uint32_t unseen_since_ = 0;
  bool seen_ = true;
};
