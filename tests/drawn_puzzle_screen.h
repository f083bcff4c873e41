#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/driving/trail_player.h"
#include "game/model/lock_puzzle.h"
#include "game/model/run_generator.h"
#include "game/puzzle_screen.h"
#include "tests/screen_testing.h"

namespace talmeth::testing {

// A puzzle screen on the test content, drawn headless at the logical size
// and read back pixel by pixel, with a player for its keys.
class DrawnPuzzleScreenTest : public ::testing::Test {
 protected:
  using Button = Input::Button;

  void SetUp() override {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    graphics = WithoutLeakChecks([] { return std::make_unique<Graphics>(TestScreenConfig()); });
    ASSERT_TRUE(graphics->ready());
    audio = std::make_unique<Audio>(Audio::Config{});
  }

  void Start(GameState run) {
    state = std::move(run);
    screen = std::make_unique<PuzzleScreen>(state);
    player = std::make_unique<driving::TrailPlayer>(*screen, input, *audio);
  }

  // Starts on a second gate, after an empty first gate that opens at once,
  // away from what the first gate writes on the lock's board; with a way,
  // that is the gate's known way.
  void StartOnSecondGate(const std::string& lock, const std::string& solution,
                         const LockPuzzle::Trail& way = {}) {
    GameState run = MakeRun({{"", ""}, {lock, solution}});
    if (!way.empty()) {
      run.ways = {{}, way};
    }
    Start(std::move(run));
    for (int step = 0; step < 10 && screen->gate() == 0; ++step) {
      Tap({}, 1000);
    }
    ASSERT_EQ(screen->gate(), 1);
  }

  void Tap(const std::vector<Button>& buttons,
           unsigned int elapsed_ms = driving::TrailPlayer::kFrameMs) {
    driving::TapButtons(*screen, input, *audio, buttons, elapsed_ms);
  }

  // A step in which the buttons are held down and stay down.
  void Hold(const std::vector<Button>& buttons, unsigned int elapsed_ms) {
    input.process();
    for (const Button button : buttons) {
      input.press(button);
    }
    screen->update(input, *audio, elapsed_ms);
  }

  Frame Draw() {
    graphics->clear();
    screen->draw(*graphics);
    return Frame(*graphics);
  }

  TestContent content;
  SdlSession sdl;
  std::unique_ptr<Graphics> graphics;
  std::unique_ptr<Audio> audio;
  Input input;
  GameState state{0};
  std::unique_ptr<PuzzleScreen> screen;
  std::unique_ptr<driving::TrailPlayer> player;
};

}  // namespace talmeth::testing
