/*
 * Draws the start picture with a prompt and one line of the controls, then passes the run on to
 * the puzzle screen. Each update stores the elapsed time and the input device, and draw, being
 * const, picks its words from these.
 */
#include "game/title_screen.h"

#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/input.h"
#include "game/music.h"
#include "game/puzzle_screen.h"

namespace talmeth {

namespace {

constexpr int kFontWidth = 8;
constexpr int kFontHeight = 16;
// The prompt stands this far above the bottom edge, the controls under it.
constexpr int kPromptRise = 32;
constexpr int kControlsRise = 16;
const char* const kKeyPrompt = "Press any key";
const char* const kTapPrompt = "Tap to start";

}  // namespace

// Only a reference to the run is kept, so the run must outlive this screen.
TitleScreen::TitleScreen(const GameState& state)
    : state(state), backdrop("title.png"), text("text.png", kFontWidth, kFontHeight) {}

bool TitleScreen::update(const Input& input, Audio&, unsigned int elapsed_ms) {
  shown_ms += elapsed_ms;
  controls = Controls::Of(input);
  by_touch = input.device() == Input::Device::Touch;
  return !input.anything_pressed();
}

void TitleScreen::draw(Graphics& graphics) const {
  backdrop.draw(graphics);
  text.draw(graphics, by_touch ? kTapPrompt : kKeyPrompt, graphics.width() / 2,
            graphics.height() - kPromptRise, Text::Alignment::Center);
  const std::vector<std::string> lines = controls.Lines();
  // At 5000 ms the quotient 2.5 is cut to 2: the third of four lines, or the first of two. Lines()
  // must give at least one line.
  const auto shown = static_cast<std::size_t>(shown_ms / kControlShownMs) % lines.size();
  text.draw(graphics, lines[shown], graphics.width() / 2, graphics.height() - kControlsRise,
            Text::Alignment::Center);
}

std::unique_ptr<Screen> TitleScreen::next_screen() const {
  return std::make_unique<PuzzleScreen>(state);
}

std::string TitleScreen::get_music_track() const { return kMusicTrack; }

}  // namespace talmeth
