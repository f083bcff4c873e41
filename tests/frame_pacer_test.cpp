#include "framework/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kPeriod60 = 1000.0 / 60;

// Presents frames that each take the given time from their start to the end
// of their present, waiting as the pacer says; answers the waits.
std::vector<double> PresentFrames(FramePacer& pacer, const std::vector<double>& frame_ms,
                                  double& clock_ms) {
  std::vector<double> waits;
  for (const double busy : frame_ms) {
    clock_ms += busy;
    const double wait = pacer.presented(clock_ms);
    waits.push_back(wait);
    clock_ms += wait;
  }
  return waits;
}

std::vector<double> Repeat(const double ms, const int count) {
  return std::vector<double>(static_cast<std::size_t>(count), ms);
}

TEST(FramePacerTest, PeriodComesFromTheDisplayRateAndSixtyHertzWhenUnknown) {
  struct Case {
    int hz;
    double period_ms;
  };
  for (const Case c : {Case{60, kPeriod60}, Case{144, 1000.0 / 144}, Case{50, 20.0},
                       Case{0, kPeriod60}, Case{-1, kPeriod60}}) {
    SCOPED_TRACE(c.hz);
    EXPECT_DOUBLE_EQ(FramePacer(c.hz).period_ms(), c.period_ms);
  }
}

TEST(FramePacerTest, NeverWaitsWhileTheDisplayPacesThePresents) {
  FramePacer pacer(60);
  double clock = 0;
  // Presents that wait for the display end a period apart, give or take the
  // scheduler, or two when a frame missed its refresh; a stray quick one
  // (a triple buffer filling, a frame after a missed refresh) is no sign.
  const std::vector<double> frames = {16.7, 16.1, 17.4, 33.3, 4.0,  16.6, 15.9, 16.7,
                                      16.8, 3.0,  16.6, 16.7, 16.5, 33.4, 16.7, 16.6};
  for (const double wait : PresentFrames(pacer, frames, clock)) {
    EXPECT_EQ(wait, 0.0);
  }
  EXPECT_FALSE(pacer.pacing());
}

TEST(FramePacerTest, WaitsOutTheRestOfThePeriodWhenPresentsStopWaiting) {
  FramePacer pacer(60);
  double clock = 0;
  PresentFrames(pacer, Repeat(kPeriod60, 20), clock);
  ASSERT_FALSE(pacer.pacing());

  const std::vector<double> waits = PresentFrames(pacer, Repeat(2.0, 20), clock);
  // A few quick frames are let through before the pacer is sure.
  EXPECT_EQ(waits.front(), 0.0);
  EXPECT_TRUE(pacer.pacing());
  for (std::size_t i = 10; i < waits.size(); ++i) {
    EXPECT_NEAR(waits[i], kPeriod60 - 2.0, 1e-9) << "frame " << i;
  }
}

TEST(FramePacerTest, KeepsPacingThroughABusySpellOfSlowerFrames) {
  FramePacer pacer(60);
  double clock = 0;
  PresentFrames(pacer, Repeat(2.0, 10), clock);
  ASSERT_TRUE(pacer.pacing());
  // Half the frames now take most of a period by themselves; the quick ones
  // among them are still held to the display's pace.
  std::vector<double> frames;
  for (int i = 0; i < 8; ++i) {
    frames.push_back(14.0);
    frames.push_back(5.0);
  }
  const std::vector<double> waits = PresentFrames(pacer, frames, clock);
  EXPECT_TRUE(pacer.pacing());
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(frames[i] + waits[i], kPeriod60, 1e-9) << "frame " << i;
  }
}

TEST(FramePacerTest, KeepsThePaceAcrossLateWakeUpsAndNeverWaitsAfterASlowFrame) {
  FramePacer pacer(50);
  double clock = 0;
  PresentFrames(pacer, Repeat(5.0, 10), clock);
  ASSERT_TRUE(pacer.pacing());
  const double start = clock;
  // The frame starts 3 ms late, after a wait that overslept: the next wait
  // is shorter, so that the frames still start 20 ms apart.
  clock += 3.0;
  clock += 5.0;
  EXPECT_NEAR(pacer.presented(clock), 20.0 - 8.0, 1e-9);
  EXPECT_NEAR(clock + 12.0 - start, 20.0, 1e-9);
  clock += 12.0;
  // A frame longer than the period is not held back any further.
  clock += 30.0;
  EXPECT_EQ(pacer.presented(clock), 0.0);
}

TEST(FramePacerTest, RestartOnlyMarksTheNextStart) {
  FramePacer pacer(60);
  double clock = 0;
  PresentFrames(pacer, Repeat(2.0, 10), clock);
  ASSERT_TRUE(pacer.pacing());
  pacer.restart();
  clock += 5000.0;
  EXPECT_EQ(pacer.presented(clock), 0.0);
  clock += 2.0;
  EXPECT_NEAR(pacer.presented(clock), kPeriod60 - 2.0, 1e-9);
}

TEST(FramePacerTest, GoesBackToTheDisplaysPaceWhenPresentsWaitAgain) {
  FramePacer pacer(60);
  double clock = 0;
  PresentFrames(pacer, Repeat(2.0, 10), clock);
  ASSERT_TRUE(pacer.pacing());
  const std::vector<double> waits = PresentFrames(pacer, Repeat(kPeriod60, 10), clock);
  EXPECT_FALSE(pacer.pacing());
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(waits[i], 0.0, 1e-9) << "frame " << i;
  }
}

}  // namespace
