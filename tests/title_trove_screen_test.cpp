/*
 * Tests the title and trove screens twice over: first each screen by itself, then under the real
 * game loop. By itself, a screen is fed an Input that the test steps by hand, and what it draws is
 * read back from the window as boxes of colour or as words. Under the loop, device events are
 * pushed, a clock kept by the test is moved on, and the test looks at which screen the game then
 * holds. Both fixtures generate their run before a test body starts, since the title leads into
 * that run's first puzzle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/game.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/driving/device_events.h"
#include "game/model/run_generator.h"
#include "game/puzzle_screen.h"
#include "game/title_screen.h"
#include "game/trove_screen.h"
#include "tests/drawn_puzzle_screen.h"
#include "tests/screen_testing.h"

namespace talmeth {
namespace {

using testing::Box;
using testing::Frame;
namespace colour = testing::colour;
using Button = Input::Button;

class TitleTroveScreenTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test draws without SDL.
  void SetUp() override {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    run.Generate();
  }

  // Both screens come back as plain Screen, so one table of cases can drive either. The trove made
  // here has been given no tally; the test that wants figures builds its own.
  std::unique_ptr<Screen> Make(bool title) const {
    if (title) {
      return std::make_unique<TitleScreen>(run);
    }
    return std::make_unique<TroveScreen>();
  }

  // Members are built in this order and destroyed in reverse, so the content is there before the
  // SDL session begins and goes only after it has ended.
  testing::TestContent content;
  testing::SdlSession sdl;
  RunGenerator run{3};
};

// What counts is a press within the step of the update, not a button that is down. Each case gets
// a new Input and a new screen, so nothing held in one case reaches the next. Button::None is no
// press at all, even when passed to press().
TEST_F(TitleTroveScreenTest, AnyButtonPressedEndsTheScreenAHeldOneDoesNot) {
  struct Case {
    const char* what;
    std::function<void(Input&)> before;  // in an earlier step
    std::function<void(Input&)> during;  // in the step of the update
    bool goes_on;
  };
  // The button is captured by value because the returned function outlives this call.
  const auto press = [](Button b) { return [b](Input& input) { input.press(b); }; };
  const auto nothing = [](Input&) {};
  const Case cases[] = {
      {"nothing", nothing, nothing, true},
      {"A pressed", nothing, press(Button::A), false},
      {"Start pressed", nothing, press(Button::Start), false},
      {"Y pressed", nothing, press(Button::Y), false},
      {"FullScreen pressed", nothing, press(Button::FullScreen), false},
      {"A held from before", press(Button::A), nothing, true},
      {"A let go", press(Button::A), [](Input& input) { input.release(Button::A); }, true},
      {"None pressed", nothing, press(Button::None), true},
  };
  for (const bool title : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(title ? "title: " : "trove: ") + c.what);
      Input input;
      Audio audio(Audio::Config{});
      const std::unique_ptr<Screen> screen = Make(title);
      c.before(input);
      // Closes the earlier step: what `before` pressed is from here on merely held, while what
      // `during` presses is new to the update below. Without this call "A held from before" would
      // look the same as "A pressed".
      input.process();
      c.during(input);
      EXPECT_EQ(screen->update(input, audio, 16), c.goes_on);
    }
  }
}

TEST_F(TitleTroveScreenTest, TitleLeadsToTheFirstGateAndTheTroveToNothing) {
  const std::unique_ptr<Screen> next = Make(true)->next_screen();
  // The cast gives null for any other kind of screen, hence the ASSERT before it is used. It
  // points into `next`, which has to stay alive through the checks.
  const auto* const puzzle = dynamic_cast<const PuzzleScreen*>(next.get());
  ASSERT_NE(puzzle, nullptr);
  EXPECT_EQ(puzzle->gate(), 0);
  EXPECT_TRUE(puzzle->puzzle().SameGrid(run.puzzles[0]));
  EXPECT_EQ(Make(false)->next_screen(), nullptr);
}

TEST_F(TitleTroveScreenTest, EveryScreenNamesTheSameMusic) {
  EXPECT_EQ(Make(true)->get_music_track(), "music.ogg");
  EXPECT_EQ(Make(false)->get_music_track(), "music.ogg");
  EXPECT_EQ(PuzzleScreen(run).get_music_track(), "music.ogg");
}

TEST_F(TitleTroveScreenTest, TitleShowsItsPictureAndThePromptCentredNearTheBottom) {
  const std::unique_ptr<Graphics> window = testing::WithoutLeakChecks(
      [] { return std::make_unique<Graphics>(testing::TestScreenConfig()); });
  Graphics& graphics = *window;
  ASSERT_TRUE(graphics.ready());
  graphics.clear();
  Make(true)->draw(graphics);
  // Taken after the draw, since it reads what the window holds. Thirteen characters are 104
  // pixels, so the prompt runs from 128 - 52 = 76 to 128 + 52 = 180. The searched area stops at
  // row 208 to leave out the controls, which have the same colour.
  const Frame frame(graphics);
  EXPECT_EQ(frame.at(0, 0), colour::kTitle);
  // "Press any key": 13 characters of 8 pixels centred at x = 128, y = 192.
  EXPECT_EQ(frame.BoxOf(colour::kText, {0, 0, 256, 208}), (Box{76, 192, 180, 208}));
}

// Checks place, width and timing only. "V: hint", "X: undo" and "C: redo" are all seven characters
// and give the same box; the words themselves are read in the test of the two devices.
TEST_F(TitleTroveScreenTest, TitleNamesTheControlsOneAfterTheOtherUnderThePrompt) {
  const std::unique_ptr<Graphics> window = testing::WithoutLeakChecks(
      [] { return std::make_unique<Graphics>(testing::TestScreenConfig()); });
  ASSERT_TRUE(window->ready());
  const std::unique_ptr<Screen> title = Make(true);
  Input input;
  Audio audio(Audio::Config{});
  const auto shown = [&]() {
    window->clear();
    title->draw(*window);
    return Frame(*window).BoxOf(colour::kText, {0, 208, 256, 224});
  };
  // Each line centred at x = 128 under the prompt, 8 pixels a character.
  const auto line = [](int characters) {
    // Seven characters, for example, give a box from 128 - 28 = 100 to 128 + 28 = 156.
    return Box{128 - 4 * characters, 208, 128 + 4 * characters, 224};
  };
  struct Step {
    unsigned int elapsed_ms;
    const char* text;
  };
  // The times add up over one title screen: at 1999 ms the first line still stands, and 1 ms more
  // brings the second. Eight lines of 2000 ms each make 16000 ms, when the first comes round
  // again.
  const Step steps[] = {
      {0, "Arrows: move"},
      {1999, "Arrows: move"},
      {1, "Hold Space + Arrows: shift"},
      {2000, "Left Shift, then Arrows: shift"},
      {2000, "V: hint"},
      {2000, "X: undo"},
      {2000, "C: redo"},
      {2000, "Tab: reset lock"},
      {2000, "F: full screen"},
      {2000, "Arrows: move"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    // No button is pressed, so each update has to answer true and leave the title up.
    input.process();
    ASSERT_TRUE(title->update(input, audio, step.elapsed_ms));
    EXPECT_EQ(shown(), line(static_cast<int>(std::string(step.text).size())));
  }
}

// The picture, how the run went in two panels either side of the chest, the
// par under the shifts, and under the picture's own words the way out.
// Without a run, only the way out.
TEST_F(TitleTroveScreenTest, TroveTellsHowTheRunWentAndThatAnyKeyEndsTheGame) {
  // The words read back from the frame: the figures in text.png, the par in
  // magnetic.png.
  testing::WriteLetteredFont("text.png");
  testing::WriteLetteredFont("magnetic.png");
  const std::unique_ptr<Graphics> window = testing::WithoutLeakChecks(
      [] { return std::make_unique<Graphics>(testing::TestScreenConfig()); });
  Graphics& graphics = *window;
  ASSERT_TRUE(graphics.ready());
  struct Line {
    int centre;
    int y;
    const char* text;
  };
  // Each line centred, 8 pixels a character, and nothing beside it.
  const auto shows = [](const Frame& frame, const Line& line) {
    // The strip read is one character wider on each side than the text, so a stray neighbour would
    // show up in the words or move the left edge. "12:34" at centre 44 has a half width of 20: it
    // is read from 16 to 72 and has to begin at 24.
    const int half = 4 * static_cast<int>(std::string(line.text).size());
    const testing::DrawnText drawn =
        testing::ReadText(frame, line.y, line.centre - half - 8, line.centre + half + 8);
    EXPECT_EQ(drawn.text, line.text) << "at " << line.centre << ", " << line.y;
    EXPECT_EQ(drawn.left, line.centre - half) << line.text;
  };
  const Line ending{128, 207, "Any key ends the game"};

  graphics.clear();
  Make(false)->draw(graphics);
  Frame frame(graphics);
  shows(frame, ending);
  EXPECT_TRUE(frame.Filled({0, 0, 256, 207}, colour::kTrove)) << "no panels without a run";

  RunTally tally;
  // 754999 ms in all, shown as 12:34: the last 999 ms are dropped, not rounded up to 12:35.
  tally.play_ms = 12 * 60 * 1000 + 34 * 1000 + 999;
  tally.shifts = 187;
  tally.undos = 4;
  // Zero is still a figure to show: the panel has to read "0", not stay blank.
  tally.hints = 0;
  tally.par = 131;
  graphics.clear();
  TroveScreen(tally).draw(graphics);
  // The earlier frame holds the trove without a run, so it has to be read anew after the second
  // draw.
  frame = Frame(graphics);
  const Line lines[] = {
      {44, 78, "TIME"}, {44, 92, "12:34"},    {44, 106, "SHIFTS"},
      {44, 120, "187"}, {44, 134, "PAR 131"}, {212, 78, "UNDOS"},
      {212, 92, "4"},   {212, 106, "HINTS"},  {212, 120, "0"},
      ending,
  };
  for (const Line& line : lines) {
    shows(frame, line);
  }
  EXPECT_EQ(frame.at(44, 156), colour::kTrove) << "under the left panel";
  // The par has no counterpart on the right: the same row is read across 34 pixels either side of
  // that panel's centre, 212.
  EXPECT_EQ(testing::ReadText(frame, 134, 178, 246).text, "") << "nothing under the hints";
}

// The title's prompt and the controls it names in turn, and the trove's way
// out, in the words of the player's device: keys, or on a page that shows
// its buttons for fingers, taps and those buttons, before anything is
// touched.
TEST_F(TitleTroveScreenTest, TitleAndTroveSpeakOfKeysOrOfTapsAsTheDeviceIs) {
  testing::WriteLetteredFont("text.png");
  const std::unique_ptr<Graphics> window = testing::WithoutLeakChecks(
      [] { return std::make_unique<Graphics>(testing::TestScreenConfig()); });
  ASSERT_TRUE(window->ready());
  struct Case {
    const char* device;
    bool page_buttons;
    const char* prompt;
    std::vector<std::string> controls;
    const char* ending;
  };
  const Case cases[] = {
      {"keyboard",
       false,
       "Press any key",
       {"Arrows: move", "Hold Space + Arrows: shift", "Left Shift, then Arrows: shift", "V: hint",
        "X: undo", "C: redo", "Tab: reset lock", "F: full screen"},
       "Any key ends the game"},
      {"the page's buttons for fingers",
       true,
       "Tap to start",
       {"Tap a cell: move", "Swipe a line to shift it", "Shift, then Pad: shift", "Hint: hint",
        "Undo: undo", "Redo: redo", "Reset: undo all", "Full: fullscreen"},
       "Tap to end the game"},
  };
  // Clears and draws afresh at each call, so the prompt and the control are read from two drawings
  // of the same state, with no update in between.
  const auto read = [&window](const Screen& screen, int y) {
    window->clear();
    screen.draw(*window);
    return testing::ReadText(Frame(*window), y).text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Input input;
    Audio audio(Audio::Config{});
    if (c.page_buttons) {
      // Pushed before process(), so that the Input already knows of the page's buttons when the
      // screens are first updated and drawn.
      ASSERT_TRUE(Input::push_touch_buttons(true, true));
    }
    input.process();
    const std::unique_ptr<Screen> title = Make(true);
    for (const std::string& control : c.controls) {
      // The first control is there from the start and gets no time; each later one needs its 2000
      // ms. It is told by its text, so no other entry in a list may repeat the first.
      ASSERT_TRUE(title->update(input, audio, control == c.controls.front() ? 0 : 2000));
      EXPECT_EQ(read(*title, 192), c.prompt);
      EXPECT_EQ(read(*title, 208), control);
    }
    const std::unique_ptr<Screen> trove = Make(false);
    ASSERT_TRUE(trove->update(input, audio, 16));
    EXPECT_EQ(read(*trove, 207), c.ending);
  }
}

// The screens chained by the real game loop, fed with keyboard events.
class ScreenChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the Game is made, because SDL picks its drivers when it is initialised.
    testing::UseHeadlessDrivers();
    run.Generate();
    Game::Config config;
    config.graphics = testing::TestScreenConfig();
    game = testing::WithoutLeakChecks([&config] { return std::make_unique<Game>(config); });
    ASSERT_TRUE(game->ready());
  }

  // The screens' own update and draw run under leak checks in their own
  // tests; here the loop's presenting also reaches into the GL libraries.
  bool Step() {
    // The game sees only this clock, so a test can let time pass by adding to it, without waiting.
    now += 16;
    return testing::WithoutLeakChecks([this] { return game->step(now); });
  }

  testing::TestContent content;
  RunGenerator run{9};
  // Declared after the content and the run, so it is destroyed before them.
  std::unique_ptr<Game> game;
  std::uint32_t now = 0;
};

// Any key of the keyboard, bound or not, a click or a tap leads on from the
// title, and ends the game on the trove; a key's repeat does not.
TEST_F(ScreenChainTest, AnyKeyClickOrTapLeadsFromTheTitleAndEndsTheGameOnTheTrove) {
  struct Case {
    const char* what;
    std::function<bool()> push;
  };
  const Case cases[] = {
      {"Escape, bound to nothing", [] { return driving::PushKey(SDL_SCANCODE_ESCAPE, true); }},
      {"Q", [] { return driving::PushKey(SDL_SCANCODE_Q, true); }},
      {"Z, bound to the shift", [] { return driving::PushKey(SDL_SCANCODE_Z, true); }},
      {"a click", [] { return driving::PushMouseButton(true, 10, 10); }},
      {"a tap", [] { return driving::PushFinger(SDL_FINGERDOWN, 3, 0.5F, 0.5F); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing::WithoutLeakChecks(
        [this] { return game->start(std::make_unique<TitleScreen>(run)); }));
    // Set again for every case, since the steps move this clock on by 16 ms each, whatever time
    // has really passed.
    now = SDL_GetTicks();
    EXPECT_TRUE(Step());
    ASSERT_TRUE(driving::PushKey(SDL_SCANCODE_P, true, true));
    EXPECT_TRUE(Step());
    ASSERT_NE(dynamic_cast<TitleScreen*>(game->screen()), nullptr) << "a key's repeat";

    ASSERT_TRUE(c.push());
    EXPECT_TRUE(Step());
    // One step both ends the title and puts its successor in place, so the puzzle is already the
    // game's screen here.
    const auto* const puzzle = dynamic_cast<PuzzleScreen*>(game->screen());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->gate(), 0);

    // Puts the trove in directly, without playing the gates. The step after it uses up no new
    // press, so the trove has to survive it. No release is pushed between the two presses, so the
    // second has to count as a new one by itself.
    game->set_screen(std::make_unique<TroveScreen>());
    EXPECT_TRUE(Step());
    ASSERT_TRUE(c.push());
    EXPECT_FALSE(Step()) << "the press ends the trove, and with it the game";
    EXPECT_EQ(game->screen(), nullptr);
  }
}

// The mouse pointer stands over the picture only while the mouse is used.
TEST_F(ScreenChainTest, ThePointerHidesWhenLeftAloneAndInFullScreenAndComesBackWhenMoved) {
  ASSERT_TRUE(testing::WithoutLeakChecks(
      [this] { return game->start(std::make_unique<TitleScreen>(run)); }));
  now = SDL_GetTicks();
  EXPECT_TRUE(Step());
  EXPECT_TRUE(game->pointer_shown()) << "shown at the start";
  // With the 16 ms that Step adds, the pointer has been left alone for longer than the limit.
  now += Game::kPointerIdleMs;
  EXPECT_TRUE(Step());
  EXPECT_FALSE(game->pointer_shown()) << "two seconds left alone";
  ASSERT_TRUE(driving::PushMouseMotion(5, 5));
  EXPECT_TRUE(Step());
  EXPECT_TRUE(game->pointer_shown()) << "moved";

  // The mouse moved only a step ago, so it is the full screen that hides the pointer here, not the
  // idle time.
  game->graphics()->toggle_fullscreen();
  EXPECT_TRUE(Step());
  EXPECT_FALSE(game->pointer_shown()) << "full screen";
  ASSERT_TRUE(driving::PushMouseMotion(6, 5));
  EXPECT_TRUE(Step());
  EXPECT_TRUE(game->pointer_shown()) << "moved in full screen";
  // SDL_QUERY asks for SDL's own cursor state without changing it, so the game's answer is checked
  // against what SDL really shows.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace talmeth
