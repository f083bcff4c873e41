/*
 * Feeds a clock scripted window changes and frames, and checks the time each frame is given. Every
 * case builds its own clock from a start tick and plays its events through set_seen and elapsed. A
 * frame covers the ticks since the frame before it, or since the start, less the spans when the
 * window was hidden.
 */
#include "framework/seen_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A change of the window at a tick, or a frame at a tick with the time it
// must be given.
struct Event {
  enum Kind { Hidden, Shown, Frame } kind;
  // Unsigned, so differences hold across the wrap: from 0xFFFFFFF0 to 0x10 is 0x20 ticks, and with
  // 0x10 of them hidden the frame gets 0x10.
  std::uint32_t at;
  // Read for Frame events only; Hidden and Shown leave it at 0.
  std::uint32_t given = 0;
};

struct Case {
  const char* name;
  std::uint32_t start;
  std::vector<Event> events;
};

TEST(SeenClockTest, FramesAreGivenOnlyTheTimeTheWindowWasSeen) {
  const Case cases[] = {
      {"seen throughout", 1000, {{Event::Frame, 1016, 16}, {Event::Frame, 1050, 34}}},
      {"away between two frames",
       1000,
       {{Event::Hidden, 1010}, {Event::Shown, 21010}, {Event::Frame, 21016, 16}}},
      {"hidden across frames: they get the part before and after",
       0,
       {{Event::Hidden, 10},
        {Event::Frame, 16, 10},
        {Event::Frame, 66, 0},
        {Event::Frame, 116, 0},
        {Event::Shown, 120},
        {Event::Frame, 132, 12}}},
      {"away twice in one frame",
       0,
       {{Event::Hidden, 2},
        {Event::Shown, 5},
        {Event::Hidden, 8},
        {Event::Shown, 12},
        {Event::Frame, 16, 9}}},
      {"told twice, counted once",
       0,
       {{Event::Hidden, 2},
        {Event::Hidden, 8},
        {Event::Shown, 10},
        {Event::Shown, 14},
        {Event::Frame, 16, 8}}},
      {"hidden at a tick after the frame's: the frame is whole",
       100,
       {{Event::Hidden, 120},
        {Event::Frame, 116, 16},
        {Event::Shown, 150},
        {Event::Frame, 166, 20}}},
      {"across the wrap of the tick counter",
       0xFFFFFFF0U,
       {{Event::Hidden, 0xFFFFFFF8U}, {Event::Shown, 0x8U}, {Event::Frame, 0x10U, 0x10U}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeenClock clock(c.start);
    // Events go in as listed, not sorted by tick: with start 100, Hidden at 120 comes before the
    // frame at 116, which gets 16, and the frame at 166 then gets 4 + 16 = 20.
    for (const Event& event : c.events) {
      switch (event.kind) {
        case Event::Hidden:
          clock.set_seen(false, event.at);
          break;
        case Event::Shown:
          clock.set_seen(true, event.at);
          break;
        case Event::Frame:
          EXPECT_EQ(clock.elapsed(event.at), event.given) << "frame at " << event.at;
          break;
      }
    }
  }
}

}  // namespace
