/*
 * Drives Game with scripted screens and compares what they wrote into a shared Journal, in order,
 * with the expected sequence of loads, updates, draws, hand-overs and deletions. Most tests pass
 * their own tick values to step(), so the elapsed times follow from the numbers in the test; the
 * hidden-window tests and the mixer's fades run on real time. A test sets the journal's game
 * pointer before its screens are updated, and the journal has to outlive the game, because a
 * screen still writes to it while being deleted. Later tests cover failed start-up and the frame
 * rate a bare Screen computes.
 */
#include "framework/game.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/screen.h"
#include "game/driving/device_events.h"
#include "tests/drawing_testing.h"
#include "tests/wait_until.h"

namespace {

using drawing_testing::ContentFolder;
using talmeth::driving::PushKey;
using talmeth::driving::PushQuit;
using talmeth::testing::WaitUntil;

// Serves both as the file name in the content folder and as the track name the stages hand to the
// game, so the two have to stay equal.
constexpr char kTrack[] = "theme.ogg";

// What the screens saw and did, in order.
struct Journal {
  std::vector<std::string> events;
  std::vector<unsigned int> elapsed;
  // Has to be set before the first update, which reads the window's flags through it. The failure
  // tests leave it null because their screens are deleted without an update.
  const Game* game = nullptr;
  // How the world looked when a screen was deleted.
  bool sdl_alive_at_delete = false;
  // This flag and the next start as the opposite of what the teardown test expects, as does the
  // SDL flag above, so that test cannot pass unless the destructor really wrote them.
  bool mixer_open_at_delete = true;
  bool window_alive_at_delete = true;
  // Kept as an id and not as a pointer, because an id can still be looked up after the window has
  // been destroyed.
  Uint32 window_id = 0;

  void add(const std::string& event) { events.push_back(event); }
};

// One screen of a scripted chain: it goes on for `frames` updates, finishes
// on the next, and then hands over to the rest of the chain.
struct Stage {
  std::string name;
  std::string track;
  // With 1, the first update returns true and is drawn, and the second returns false; with 0, the
  // very first update finishes the screen.
  int frames;
};

class ScriptedScreen : public Screen {
 public:
  // The list must hold at least one stage, since the first is taken without a check; the remaining
  // ones are copied for the successor.
  ScriptedScreen(Journal& journal, std::vector<Stage> stages)
      : journal(journal), stage(stages.front()), rest(stages.begin() + 1, stages.end()) {}

  ~ScriptedScreen() override {
    journal.add("delete " + stage.name);
    journal.sdl_alive_at_delete = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Mix_QuerySpec answers how often the audio device has been opened, so 0 means the mixer is
    // already closed.
    journal.mixer_open_at_delete = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
    journal.window_alive_at_delete = SDL_GetWindowFromID(journal.window_id) != nullptr;
  }

  ScriptedScreen(const ScriptedScreen&) = delete;
  ScriptedScreen& operator=(const ScriptedScreen&) = delete;

  void loader(Graphics& /*graphics*/) const override {
    // The suffix records whether music was already playing when the loader ran, which is how the
    // tests see the order of the two. Music that is still fading out counts as playing too.
    journal.add("load " + stage.name + (Mix_PlayingMusic() == 1 ? " with music" : ""));
  }

  bool update(const Input& /*input*/, Audio& /*audio*/, unsigned int elapsed_ms) override {
    // The desktop full-screen flag is made of more than one bit, so the masked value is compared
    // with the whole flag and not just with zero.
    const bool full_screen = (SDL_GetWindowFlags(journal.game->graphics()->window()) &
                              SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    journal.add("update " + stage.name + (full_screen ? " in full screen" : ""));
    journal.elapsed.push_back(elapsed_ms);
    // The count is compared before it is lowered, so a stage of 2 frames answers true, true,
    // false.
    return stage.frames-- > 0;
  }

  void draw(Graphics& /*graphics*/) const override { journal.add("draw " + stage.name); }

  std::unique_ptr<Screen> next_screen() const override {
    journal.add("next " + stage.name);
    if (rest.empty()) {
      return nullptr;
    }
    // The successor gets its own copy of the remaining stages, so nothing in it refers to this
    // screen, which is deleted before the next one loads.
    return std::make_unique<ScriptedScreen>(journal, rest);
  }

  std::string get_music_track() const override { return stage.track; }

 private:
  Journal& journal;
  Stage stage;
  std::vector<Stage> rest;
};

using Events = std::vector<std::string>;

Game::Config test_config() {
  Game::Config config;
  config.graphics = drawing_testing::small_config(8, 6);
  return config;
}

// Headless drivers also when the program is run by hand, outside ctest.
void use_headless_drivers() {
  // The last argument 0 keeps a value that is already set. Tests that need a particular driver
  // therefore set it before calling this.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    use_headless_drivers();
    std::filesystem::copy_file(TALMETH_TEST_DATA_DIR "/theme.ogg", ContentFolder::file(kTrack));
    game = std::make_unique<Game>(test_config());
    ASSERT_TRUE(game->ready());
    journal.game = game.get();
  }

  void start(std::vector<Stage> stages) {
    ASSERT_TRUE(game->start(std::make_unique<ScriptedScreen>(journal, std::move(stages))));
    // The id can be read only now, after start() has succeeded and the window exists.
    journal.window_id = SDL_GetWindowID(game->graphics()->window());
    drawing_testing::pin_loaded_libraries();
  }

  // Members are destroyed in reverse order: the game goes first and deletes its screen, which
  // writes to the journal, and the content folder goes last.
  ContentFolder folder;
  Journal journal;
  std::unique_ptr<Game> game;
};

// A finishing update is not followed by a draw, and the successor is loaded in the same step but
// first updated in the next. The old screen is asked for its successor, then deleted, and only
// then is the new one loaded.
TEST_F(GameTest, FinishedScreensHandOverAndAreDeleted) {
  start({{"A", "", 1}, {"B", "", 0}});
  EXPECT_TRUE(game->step(1000));
  EXPECT_TRUE(game->step(1010));
  EXPECT_FALSE(game->step(1020));
  EXPECT_EQ(game->screen(), nullptr);
  EXPECT_EQ(journal.events, (Events{"load A", "update A", "draw A", "update A", "next A",
                                    "delete A", "load B", "update B", "next B", "delete B"}));
}

TEST_F(GameTest, LoopRunsUntilAScreenNamesNoSuccessor) {
  EXPECT_TRUE(game->loop(
      std::make_unique<ScriptedScreen>(journal, std::vector<Stage>{{"A", "", 2}, {"B", "", 1}})));
  drawing_testing::pin_loaded_libraries();
  EXPECT_EQ(game->screen(), nullptr);
  EXPECT_EQ(journal.events,
            (Events{"load A", "update A", "draw A", "update A", "draw A", "update A", "next A",
                    "delete A", "load B", "update B", "draw B", "update B", "next B", "delete B"}));
}

TEST_F(GameTest, QuitRequestEndsTheLoopAndKeepsTheScreen) {
  start({{"A", "", 5}});
  EXPECT_TRUE(game->step(1000));
  ASSERT_TRUE(PushQuit());
  EXPECT_FALSE(game->step(1050));
  ASSERT_NE(game->screen(), nullptr);
  EXPECT_EQ(journal.events, (Events{"load A", "update A", "draw A"}));
  // The quitting frame left the last tick where it was.
  EXPECT_TRUE(game->step(1080));
  // The time runs from the step at 1000 to the one at 1080; had the quitting step at 1050 moved
  // the last tick, this would be 30.
  EXPECT_EQ(journal.elapsed.back(), 80U);
}

TEST_F(GameTest, FirstUpdateGetsTheTimeSinceStart) {
  // The game takes its starting tick somewhere between these two readings, so the elapsed time is
  // at least 100 and exceeds it by no more than the time start() took.
  const Uint32 before = SDL_GetTicks();
  start({{"A", "", 5}});
  const Uint32 after = SDL_GetTicks();
  EXPECT_TRUE(game->step(after + 100));
  ASSERT_EQ(journal.elapsed.size(), 1U);
  EXPECT_GE(journal.elapsed[0], 100U);
  EXPECT_LE(journal.elapsed[0], 100U + (after - before));
}

TEST_F(GameTest, ElapsedTimeIsRightAcrossTheTickWrap) {
  // Unsigned subtraction wraps modulo 2^32: 0x10 - 0xFFFFFFF0 gives 0x20, that is 16 ms up to the
  // wrap and 16 after it.
  EXPECT_EQ(Game::elapsed_ms(0xFFFFFFF0U, 0x10U), 0x20U);
  EXPECT_EQ(Game::elapsed_ms(0xFFFFFFFFU, 0U), 1U);
  EXPECT_EQ(Game::elapsed_ms(5U, 5U), 0U);
  EXPECT_EQ(Game::elapsed_ms(0U, 0xFFFFFFFFU), 0xFFFFFFFFU);

  start({{"A", "", 5}});
  EXPECT_TRUE(game->step(0xFFFFFFF0U));
  EXPECT_TRUE(game->step(0x10U));
  EXPECT_EQ(journal.elapsed.back(), 0x20U);
}

TEST_F(GameTest, FrameTimesOfTheLastThirtyFramesGiveTheRate) {
  start({{"A", "", 100}});
  std::uint32_t now = 1000;
  // This first frame is measured from the real start tick and has an unpredictable length. The 30
  // frames of 20 ms that follow push it out of the ring, leaving 30 frames in 600 ms, or 50 a
  // second.
  EXPECT_TRUE(game->step(now));
  for (int i = 0; i < 30; ++i) {
    now += 20;
    EXPECT_TRUE(game->step(now));
  }
  EXPECT_FLOAT_EQ(game->screen()->fps(), 50.0F);
}

TEST_F(GameTest, FullScreenTogglesBeforeTheUpdateEvenAsTheScreenFinishes) {
  // A finishes on its first update, so the key press, the toggle and the hand-over fall into one
  // step, and B has to find the window still in full screen.
  start({{"A", "", 0}, {"B", "", 5}});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_F, true));
  EXPECT_TRUE(game->step(1000));
  const Uint32 flags = SDL_GetWindowFlags(game->graphics()->window());
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});

  // The release must not toggle: B's first update is still in full screen, and it takes the second
  // press to leave it.
  ASSERT_TRUE(PushKey(SDL_SCANCODE_F, false));
  EXPECT_TRUE(game->step(1010));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_F, true));
  EXPECT_TRUE(game->step(1020));
  EXPECT_EQ(journal.events,
            (Events{"load A", "update A in full screen", "next A", "delete A", "load B",
                    "update B in full screen", "draw B", "update B", "draw B"}));
}

TEST_F(GameTest, KeyBoundToNothingNoLongerTogglesFullScreen) {
  game->bind_key(SDL_SCANCODE_F, Input::Button::None);
  EXPECT_EQ(game->input().keybind(SDL_SCANCODE_F), Input::Button::None);
  game->bind_key(SDL_SCANCODE_G, Input::Button::FullScreen);
  start({{"A", "", 5}});
  ASSERT_TRUE(PushKey(SDL_SCANCODE_F, true));
  EXPECT_TRUE(game->step(1000));
  ASSERT_TRUE(PushKey(SDL_SCANCODE_G, true));
  EXPECT_TRUE(game->step(1010));
  EXPECT_EQ(journal.events,
            (Events{"load A", "update A", "draw A", "update A in full screen", "draw A"}));
}

TEST_F(GameTest, PadAndAxisBindingsReachTheInput) {
  game->bind_pad(SDL_CONTROLLER_BUTTON_GUIDE, Input::Button::Start);
  EXPECT_EQ(game->input().padbind(SDL_CONTROLLER_BUTTON_GUIDE), Input::Button::Start);

  game->bind_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Input::Button::L, Input::Button::R);
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  // Well on the positive side of the axis, whose range ends at 32767; the binding's second button
  // stands for that side.
  event.caxis.value = 30000;
  game->input().pad_axis(event);
  EXPECT_TRUE(game->input().held(Input::Button::R));
}

// The mixer fades on its own thread, in real time: the tests wait for it.
bool music_fading_in() { return Mix_FadingMusic() == MIX_FADING_IN; }
// A restarted track would be fading in again, so this tells music that played on from music that
// was started anew.
bool music_steady() { return Mix_PlayingMusic() == 1 && Mix_FadingMusic() == MIX_NO_FADING; }

TEST_F(GameTest, SameTrackPlaysOnAcrossASwitch) {
  start({{"A", kTrack, 0}, {"B", kTrack, 5}});
  EXPECT_TRUE(music_fading_in());
  ASSERT_TRUE(WaitUntil(music_steady));
  EXPECT_TRUE(game->step(1000));
  EXPECT_EQ(journal.events.back(), "load B with music");
  EXPECT_TRUE(music_steady()) << "the music was restarted";
}

TEST_F(GameTest, ScreenWithoutTrackFadesTheMusicOut) {
  start({{"A", kTrack, 0}, {"B", "", 5}});
  ASSERT_TRUE(WaitUntil(music_steady));
  EXPECT_TRUE(game->step(1000));
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  EXPECT_TRUE(WaitUntil([] { return Mix_PlayingMusic() == 0; }));
}

// After a silent screen the same track must start again, not stay faded out.
TEST_F(GameTest, TrackAfterASilentScreenStartsAgain) {
  // B finishes on its first update, so C arrives while the fade-out is still sounding; that is why
  // its load is journalled with music. C has frames enough to last through the polling below.
  start({{"A", kTrack, 0}, {"B", "", 0}, {"C", kTrack, 1000}});
  ASSERT_TRUE(WaitUntil(music_steady));
  EXPECT_TRUE(game->step(1000));
  EXPECT_TRUE(game->step(1010));
  EXPECT_EQ(journal.events.back(), "load C with music");
  // B's fade-out ends first, and the steps go on meanwhile.
  std::uint32_t now = 1010;
  EXPECT_TRUE(WaitUntil([&] {
    // Each poll also runs a step 10 ms later, since the track is expected to come back while the
    // game is being stepped.
    EXPECT_TRUE(game->step(now += 10));
    return music_fading_in();
  }));
  EXPECT_TRUE(game->audio()->music_playing());
}

TEST_F(GameTest, SecondStartPlaysTheTrackOnItsNewMixer) {
  start({{"A", kTrack, 0}});
  EXPECT_FALSE(game->step(1000)) << "A names no successor";
  // The track has the same name as before, so a start that took it for already playing would leave
  // the music silent and fail both checks below.
  start({{"B", kTrack, 5}});
  EXPECT_TRUE(game->audio()->music_playing());
  EXPECT_TRUE(music_fading_in());
}

TEST_F(GameTest, LoaderRunsAfterTheMusicSwitched) {
  start({{"A", kTrack, 5}});
  EXPECT_EQ(journal.events, (Events{"load A with music"}));
}

TEST_F(GameTest, TeardownReleasesAudioAndGraphicsBeforeTheScreenAndSdlLast) {
  start({{"A", kTrack, 5}});
  EXPECT_TRUE(game->step(1000));
  // The screen is still running here, so its destructor sees how far the teardown has come: SDL is
  // up, but mixer and window are gone.
  game.reset();
  EXPECT_EQ(journal.events.back(), "delete A");
  EXPECT_TRUE(journal.sdl_alive_at_delete);
  EXPECT_FALSE(journal.mixer_open_at_delete);
  EXPECT_FALSE(journal.window_alive_at_delete);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0U);
}

// Nobody sees a minimised or hidden window: its screen is updated, but
// nothing is drawn until the window is back, and then in the first frame.
// Nobody plays it either: the screen's time stands still from the moment it
// was hidden (told on SDL's clock, as the steps' ticks are here) until it is
// shown again.
TEST_F(GameTest, HiddenWindowIsUpdatedButNotDrawnAndGetsNoTimeUntilShownAgain) {
  constexpr Uint32 kWaitMs = 20;
  start({{"A", "", 100}});
  SDL_Window* const window = game->graphics()->window();
  const std::uint32_t seen_from = SDL_GetTicks();
  EXPECT_TRUE(game->step(seen_from));
  SDL_HideWindow(window);
  // Readings around the hiding and the showing bracket the moments SDL stamps on those events. The
  // second update may get only the time up to the hiding, the third none, and the last the 50 ms
  // after the showing plus at most the time that call took.
  const std::uint32_t hidden = SDL_GetTicks();
  SDL_Delay(kWaitMs);
  EXPECT_TRUE(game->step(SDL_GetTicks()));
  SDL_Delay(kWaitMs);
  EXPECT_TRUE(game->step(SDL_GetTicks()));
  const std::uint32_t showing = SDL_GetTicks();
  SDL_ShowWindow(window);
  const std::uint32_t shown = SDL_GetTicks();
  EXPECT_TRUE(game->step(shown + 50));
  EXPECT_EQ(journal.events,
            (Events{"load A", "update A", "draw A", "update A", "update A", "update A", "draw A"}));
  ASSERT_EQ(journal.elapsed.size(), 4U);
  EXPECT_LE(journal.elapsed[1], hidden - seen_from);
  EXPECT_EQ(journal.elapsed[2], 0U);
  EXPECT_GE(journal.elapsed[3], 50U);
  EXPECT_LE(journal.elapsed[3], 50U + (shown - showing));
}

// A page's tab in the background runs no frames: the first one back is
// given the time before the tab was hidden and after it came back, never
// the time away.
TEST_F(GameTest, TimeAwayBetweenTwoFramesIsNotGiven) {
  start({{"A", "", 100}});
  SDL_Window* const window = game->graphics()->window();
  const std::uint32_t before = SDL_GetTicks();
  EXPECT_TRUE(game->step(before));
  SDL_HideWindow(window);
  SDL_Delay(60);
  SDL_ShowWindow(window);
  const std::uint32_t back = SDL_GetTicks();
  EXPECT_TRUE(game->step(back + 30));
  ASSERT_EQ(journal.elapsed.size(), 2U);
  // The whole span from the first step to the second, less the 60 ms the window was at least
  // hidden.
  EXPECT_LE(journal.elapsed[1], back + 30 - before - 60);
  EXPECT_GE(journal.elapsed[1], 30U);
}

TEST_F(GameTest, LoopOfAHiddenWindowSleepsUntilAnEventAndEndsAtOnceOnAQuit) {
  start({{"A", "", 1000}});
  SDL_HideWindow(game->graphics()->window());
  // The time bound below counts one step fewer than are run, 90 ms for 4 steps, so one of them may
  // return early without failing the test.
  constexpr int kSteps = 4;
  const Uint64 before = SDL_GetTicks64();
  for (int i = 0; i < kSteps; ++i) {
    EXPECT_TRUE(game->step());
  }
  // Each step sleeps until its timeout, as no event comes.
  EXPECT_GE(SDL_GetTicks64() - before, 30U * (kSteps - 1));
  EXPECT_EQ(journal.events, (Events{"load A", "update A", "update A", "update A", "update A"}));
  ASSERT_TRUE(PushQuit());
  EXPECT_FALSE(game->step());
  // The load and four updates; the quitting step must add nothing.
  EXPECT_EQ(journal.events.size(), 5U);
}

TEST_F(GameTest, StepWithoutAScreenEndsAtOnce) { EXPECT_FALSE(game->step(1000)); }

TEST(GameConstructionTest, TitleAndSizeStartFromTheDefaults) {
  use_headless_drivers();
  const ContentFolder folder;
  Journal journal;
  // This constructor leaves the other settings at their defaults, and full screen is expected to
  // be among them, unlike in the fixture's windowed configuration.
  Game game("Titled", 16, 12);
  journal.game = &game;
  ASSERT_TRUE(
      game.start(std::make_unique<ScriptedScreen>(journal, std::vector<Stage>{{"A", "", 1}})));
  drawing_testing::pin_loaded_libraries();
  SDL_Window* const window = game.graphics()->window();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Titled");
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  EXPECT_EQ(game.graphics()->width(), 16);
  EXPECT_EQ(game.graphics()->height(), 12);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  // A null value unsets the variable.
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive a setenv. Whether it was set is kept apart, so that an empty variable is restored as
    // empty and not removed.
    const char* const old = std::getenv(name);
    had_value = old != nullptr;
    if (had_value) {
      previous = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (had_value) {
      setenv(name, previous.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Not copied, so the name must outlive this object; the tests pass string literals.
  const char* name;
  std::string previous;
  bool had_value = false;
};

struct FailureCase {
  const char* name;
  const char* video_driver;
  // What ready() is expected to answer: false when SDL itself cannot start, true when only opening
  // the window fails later, in loop().
  bool sdl_ready;
  const char* message;
};

class GameFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GameFailureTest, IsReportedInOneLineAndTheLoopRefuses) {
  const FailureCase& c = GetParam();
  // Set before the headless defaults, which do not overwrite it.
  const ScopedEnvironment video("SDL_VIDEODRIVER", c.video_driver);
  use_headless_drivers();
  ::testing::internal::CaptureStderr();
  Journal journal;
  {
    // The inner block destroys the game before stderr is read, so a second message during teardown
    // would break the one-line check too.
    Game game(test_config());
    EXPECT_EQ(game.ready(), c.sdl_ready);
    EXPECT_FALSE(
        game.loop(std::make_unique<ScriptedScreen>(journal, std::vector<Stage>{{"A", "", 0}})));
    EXPECT_EQ(game.screen(), nullptr);
    EXPECT_EQ(game.audio(), nullptr);
  }
  drawing_testing::expect_one_line(::testing::internal::GetCapturedStderr(), c.message);
  // The refused screen is neither loaded nor updated, but loop() took ownership of it and so it is
  // still deleted.
  EXPECT_EQ(journal.events, (Events{"delete A"}));
}

const FailureCase kFailureCases[] = {
    {"VideoThatCannotStart", "no-such-driver", false, "Unable to initialise SDL's video: "},
    // The dummy video driver makes no OpenGL windows.
    {"WindowThatCannotOpen", "dummy", true, "Unable to create the window: "},
};

INSTANTIATE_TEST_SUITE_P(Game, GameFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameWithoutDisplayTest, RefusesToRunInvisiblyWhenNobodyAskedForNoDisplay) {
  // The headless defaults are left out here, as they would fill in the driver this test needs
  // unset.
  const ScopedEnvironment video("SDL_VIDEODRIVER", nullptr);
  const ScopedEnvironment x11("DISPLAY", nullptr);
  const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
  // Keeps the Wayland client library from complaining on stderr as SDL tries it.
  const ScopedEnvironment runtime("XDG_RUNTIME_DIR", ::testing::TempDir().c_str());
  ::testing::internal::CaptureStderr();
  {
    const Game game(test_config());
    EXPECT_FALSE(game.ready());
  }
  drawing_testing::expect_one_line(::testing::internal::GetCapturedStderr(),
                                   "Unable to initialise SDL's video: no display found");
}

TEST(GameWithoutSoundTest, PlaysOnWhenSdlsAudioCannotStart) {
  const ScopedEnvironment audio_driver("SDL_AUDIODRIVER", "no-such-driver");
  use_headless_drivers();
  const ContentFolder folder;
  ::testing::internal::CaptureStderr();
  Journal journal;
  Game game(test_config());
  journal.game = &game;
  EXPECT_TRUE(game.ready());
  ASSERT_TRUE(
      game.start(std::make_unique<ScriptedScreen>(journal, std::vector<Stage>{{"A", kTrack, 1}})));
  drawing_testing::pin_loaded_libraries();
  EXPECT_TRUE(game.step(1000));
  EXPECT_FALSE(game.step(1010));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix and leaves SDL's own reason open.
  EXPECT_EQ(errors.rfind("Unable to initialise SDL's audio, going on without it: ", 0), 0U)
      << errors;
  EXPECT_EQ(journal.events,
            (Events{"load A", "update A", "draw A", "update A", "next A", "delete A"}));
}

class ScreenTest : public ::testing::Test {
 protected:
  Journal journal;
  // Declared after the journal, since its destructor writes there.
  ScriptedScreen screen{journal, {{"A", "", 0}}};
};

TEST_F(ScreenTest, RingOfNoFramesGivesAnInfiniteRate) {
  EXPECT_TRUE(std::isinf(screen.fps()));
  EXPECT_GT(screen.fps(), 0.0F);
}

TEST_F(ScreenTest, UnwrittenFramesCountAsZero) {
  for (int i = 0; i < 10; ++i) {
    screen.count_frame(10);
  }
  // The rate is taken over 30 frames even when fewer were counted: 30 frames in 100 ms make 300 a
  // second, not 100.
  EXPECT_FLOAT_EQ(screen.fps(), 300.0F);
}

TEST_F(ScreenTest, ThirtyFirstFrameReplacesTheFirst) {
  screen.count_frame(400);
  for (int i = 0; i < 30; ++i) {
    screen.count_frame(10);
  }
  // With the 400 ms frame gone, 30 frames take 300 ms; were it still in the ring, the rate would
  // be about 43.
  EXPECT_FLOAT_EQ(screen.fps(), 100.0F);
}

TEST_F(ScreenTest, BaseScreenHasNoSuccessorAndNoMusic) {
  // Overrides only what this test needs to create a Screen, so that the calls below reach the base
  // class's own answers.
  class Plain : public Screen {
   public:
    bool update(const Input& /*input*/, Audio& /*audio*/, unsigned int /*elapsed*/) override {
      return false;
    }
    void draw(Graphics& /*graphics*/) const override {}
  };
  const Plain plain;
  EXPECT_EQ(plain.next_screen(), nullptr);
  EXPECT_EQ(plain.get_music_track(), "");
}

}  // namespace
