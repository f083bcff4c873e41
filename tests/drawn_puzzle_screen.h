#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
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
#include "game/puzzle_layout.h"
#include "game/puzzle_screen.h"
#include "tests/screen_testing.h"

namespace talmeth::testing {

// A font whose every character is a cell of a colour of its own, so that the
// words a screen draws can be read back from the frame: 0xA5, the character,
// 0x5A, which no other picture of the test content uses.
constexpr std::uint32_t LetterColour(unsigned char c) {
  return 0xA5005AU | (static_cast<std::uint32_t>(c) << 8);
}

// Writes that font over the test content's sheet of this name; before the
// screen first draws with it, since a picture once loaded is kept.
inline void WriteLetteredFont(const std::string& name) {
  using layout::kFontColumns;
  using layout::kFontFirstChar;
  using layout::kFontHeight;
  using layout::kFontWidth;
  constexpr int kCharacters = 96;
  SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(
      0, kFontColumns * kFontWidth, kCharacters / kFontColumns * kFontHeight, 32,
      SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  for (int n = 0; n < kCharacters; ++n) {
    const SDL_Rect cell{n % kFontColumns * kFontWidth, n / kFontColumns * kFontHeight, kFontWidth,
                        kFontHeight};
    const std::uint32_t rgb = LetterColour(static_cast<unsigned char>(kFontFirstChar + n));
    SDL_FillRect(
        surface, &cell,
        SDL_MapRGBA(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF));
  }
  EXPECT_EQ(IMG_SavePNG(surface, ("content/" + name).c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
}

// A line of words in the lettered font as the frame shows it.
struct DrawnText {
  std::string text;
  // Its first pixel, -1 where none is drawn.
  int left = -1;
};

inline bool Lettered(std::uint32_t pixel) {
  const auto c = static_cast<int>((pixel >> 8) & 0xFF);
  return (pixel & 0xFF00FFU) == 0xA5005AU && c >= layout::kFontFirstChar && c < 128;
}

// The words whose cells stand from y down, read through the middle of their
// cells from the first lettered pixel between left and right on, one cell a
// character, up to the first cell that is not one.
inline DrawnText ReadText(const Frame& frame, int y, int left = 0,
                          int right = layout::kScreenWidth) {
  const int middle = y + layout::kFontHeight / 2;
  DrawnText drawn;
  for (int x = left; x < right && drawn.left < 0; ++x) {
    if (Lettered(frame.at(x, middle))) {
      drawn.left = x;
    }
  }
  for (int x = drawn.left + layout::kFontWidth / 2; drawn.left >= 0 && x < right;
       x += layout::kFontWidth) {
    const std::uint32_t pixel = frame.at(x, middle);
    if (!Lettered(pixel)) {
      break;
    }
    drawn.text += static_cast<char>((pixel >> 8) & 0xFF);
  }
  return drawn;
}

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

  void Start(RunGenerator run) {
    state = std::move(run);
    screen = std::make_unique<PuzzleScreen>(state);
    player = std::make_unique<driving::TrailPlayer>(*screen, input, *audio);
  }

  // Starts on a second gate, after an empty first gate that opens at once,
  // away from what the first gate writes on the lock's board; with a way,
  // that is the gate's known way.
  void StartOnSecondGate(const std::string& lock, const std::string& solution,
                         const LockPuzzle::Trail& way = {}) {
    RunGenerator run = MakeRun({{"", ""}, {lock, solution}});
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

  // The cursor is drawn armed for a shift: cyan in the test sheet where the
  // plain one is white, so that its red channel tells them apart over any
  // tile and at any pulse.
  bool CursorDrawnArmed() {
    const LockPuzzle& lock = screen->puzzle();
    const std::uint32_t pixel =
        Draw().at(layout::kLockLeft + layout::kCellSize * lock.cursor_x(),
                  layout::kLockBottomRow - layout::kCellSize * lock.cursor_y());
    return (pixel >> 16) < 0x80;
  }

  // The open lock is being swept away.
  bool sweeping() const { return screen->animation().phase() == LockAnimation::Phase::Sweeping; }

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
  RunGenerator state{0};
  std::unique_ptr<PuzzleScreen> screen;
  std::unique_ptr<driving::TrailPlayer> player;
};

}  // namespace talmeth::testing
