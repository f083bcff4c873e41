// The real loop in a real X server, with the game's own configuration: how it
// keeps its pace when presenting does not wait for the display, what it
// does while its window is unmapped from outside, as a window manager does
// when the player minimises it, and when the window is destroyed from outside
// or the server reports some other error.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/game.h"
#include "framework/screen.h"
#include "game/configuration.h"
#include "tests/x11/failing_request.h"

namespace {

struct Counts {
  int updates = 0;
  int draws = 0;
};

// Goes on for ever, drawing a little as every screen of the game does.
class CountingScreen : public Screen {
 public:
  explicit CountingScreen(Counts& counts) : counts(counts) {}
  bool update(const Input& /*input*/, Audio& /*audio*/, unsigned int /*elapsed_ms*/) override {
    ++counts.updates;
    return true;
  }
  void draw(Graphics& graphics) const override {
    ++counts.draws;
    graphics.draw_rect({8, 8}, {248, 216}, 0x3060A0FFU, true);
  }

 private:
  Counts& counts;
};

double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL reads the hint when the renderer is made; a null value leaves vsync to
// the configuration.
class LoopUnderX : public ::testing::Test {
 protected:
  void Start(const char* const render_vsync) {
    if (render_vsync != nullptr) {
      setenv("SDL_RENDER_VSYNC", render_vsync, 1);
    } else {
      unsetenv("SDL_RENDER_VSYNC");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game = std::make_unique<Game>(talmeth::Configuration());
    ASSERT_TRUE(game->ready());
    ASSERT_TRUE(game->start(std::make_unique<CountingScreen>(counts)));
  }

  void TearDown() override { unsetenv("SDL_RENDER_VSYNC"); }

  double RefreshPeriodSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(game->graphics()->window());
    const int hz = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    return 1.0 / hz;
  }

  // Seconds that frames steps of the real loop take.
  double Steps(const int frames) {
    const double start = SecondsNow();
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(game->step());
    }
    return SecondsNow() - start;
  }

  // The X window, found by its title as the player's tools find it.
  static std::string WindowId() {
    FILE* const search = popen("timeout 30 xdotool search --sync --name '^Talmeth$'", "r");
    std::string id;
    if (search != nullptr) {
      char line[64] = {};
      if (std::fgets(line, sizeof line, search) != nullptr) {
        id = std::to_string(std::strtoul(line, nullptr, 10));
      }
      pclose(search);
    }
    EXPECT_FALSE(id.empty()) << "no window titled Talmeth";
    return id;
  }

  static void Run(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  bool Hidden() const {
    return (SDL_GetWindowFlags(game->graphics()->window()) & SDL_WINDOW_HIDDEN) != 0;
  }

  Counts counts;
  std::unique_ptr<Game> game;
};

constexpr int kSettleFrames = 30;
constexpr int kMeasuredFrames = 60;
// Frames that nothing paces take a few milliseconds here; paced ones a
// refresh period, give or take a wake-up a little early.
constexpr double kPacedShare = 0.9;
// Frames the loop leaves alone because they took three quarters of a period
// by themselves, give or take the same early wake-up.
constexpr double kBusyShare = 0.7;

TEST_F(LoopUnderX, WhereTheDisplayPacesThePresentsTheLoopAddsNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(nullptr));
  Steps(kSettleFrames);
  const double seconds = Steps(kMeasuredFrames);
  EXPECT_FALSE(game->pacing());
  EXPECT_GE(seconds, kPacedShare * kMeasuredFrames * RefreshPeriodSeconds());
}

TEST_F(LoopUnderX, WherePresentsDoNotWaitTheLoopKeepsTheDisplaysPaceItself) {
  ASSERT_NO_FATAL_FAILURE(Start("0"));
  Steps(kSettleFrames);
  const double seconds = Steps(kMeasuredFrames);
  // On a quiet machine these frames take a few milliseconds each and the
  // loop waits out the rest. On a busy one most of them may take three
  // quarters of a period or more by themselves, and the loop then leaves
  // them alone rather than guess whether the display holds them back; an
  // unpaced loop would be several times quicker than either.
  EXPECT_GE(seconds, kBusyShare * kMeasuredFrames * RefreshPeriodSeconds())
      << kMeasuredFrames << " frames took " << seconds << " s, pacing "
      << (game->pacing() ? "on" : "off");
  EXPECT_EQ(counts.draws, kSettleFrames + kMeasuredFrames);
}

TEST_F(LoopUnderX, UnmappedWindowSleepsUpdatesWithoutDrawingAndIsDrawnAsSoonAsItIsBack) {
  ASSERT_NO_FATAL_FAILURE(Start("0"));
  Steps(kSettleFrames);
  const std::string window = WindowId();
  Run("xdotool windowunmap --sync " + window);

  // The first step reads the unmapping; then nothing is drawn, and every step
  // sleeps for lack of events instead of running at the display's pace.
  ASSERT_TRUE(game->step());
  ASSERT_TRUE(Hidden());
  const Counts before = counts;
  constexpr int kHiddenSteps = 10;
  const double seconds = Steps(kHiddenSteps);
  EXPECT_EQ(counts.draws, before.draws);
  EXPECT_EQ(counts.updates, before.updates + kHiddenSteps);
  EXPECT_GE(seconds, kHiddenSteps * 0.03);

  Run("xdotool windowmap --sync " + window);
  int steps = 0;
  while (Hidden() && steps < 100) {
    const int draws = counts.draws;
    ASSERT_TRUE(game->step());
    ++steps;
    if (!Hidden()) {
      EXPECT_EQ(counts.draws, draws + 1) << "the step that saw the window back drew it";
    }
  }
  EXPECT_FALSE(Hidden());
}

TEST_F(LoopUnderX, CloseRequestToAnUnmappedWindowEndsTheLoopInTheNextStep) {
  ASSERT_NO_FATAL_FAILURE(Start(nullptr));
  Steps(kSettleFrames);
  const std::string window = WindowId();
  Run("xdotool windowunmap --sync " + window);
  ASSERT_TRUE(game->step());
  ASSERT_TRUE(Hidden());
  Run(std::string(TALMETH_CLOSE) + " " + window);
  const double start = SecondsNow();
  EXPECT_FALSE(game->step());
  EXPECT_LT(SecondsNow() - start, 1.0);
}

// A window destroyed by another program, as a session tool or a window
// manager may do, ends the loop as a close request would: at once, without a
// word on standard error, and the game's own teardown after it is as quiet.
struct OutsideDestruction {
  const char* name;
  // Unmapped first, the window is sent nothing that could fail: only the
  // server's notice of the destruction tells the game.
  bool unmapped_first;
};

class WindowDestroyedFromOutside : public LoopUnderX,
                                   public ::testing::WithParamInterface<OutsideDestruction> {};

TEST_P(WindowDestroyedFromOutside, EndsTheLoopInTheNextStepQuietly) {
  ASSERT_NO_FATAL_FAILURE(Start(nullptr));
  Steps(kSettleFrames);
  const std::string window = WindowId();
  if (GetParam().unmapped_first) {
    Run("xdotool windowunmap --sync " + window);
    ASSERT_TRUE(game->step());
    ASSERT_TRUE(Hidden());
  }
  ::testing::internal::CaptureStderr();
  // xdotool returns once the server has destroyed the window.
  const int destroyed = std::system(("xdotool windowclose " + window).c_str());
  const bool ended = !game->step();
  game.reset();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(destroyed, 0);
  EXPECT_TRUE(ended);
  EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowDestroyedFromOutside,
                         ::testing::Values(OutsideDestruction{"WhileShown", false},
                                           OutsideDestruction{"WhileUnmapped", true}),
                         [](const ::testing::TestParamInfo<OutsideDestruction>& info) {
                           return info.param.name;
                         });

TEST_F(LoopUnderX, AnyOtherXErrorIsOneLineOnStandardErrorAndTheLoopGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Start(nullptr));
  Steps(kSettleFrames);
  ::testing::internal::CaptureStderr();
  const bool sent = DestroyNoWindow(game->graphics()->window());
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(game->step());
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("BadWindow"), std::string::npos) << errors;
  EXPECT_TRUE(game->step());
}

}  // namespace
