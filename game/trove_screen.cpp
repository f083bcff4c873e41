#include "game/trove_screen.h"

#include <string>

#include "framework/announcer.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/music.h"
#include "game/palette.h"
#include "game/puzzle_layout.h"
#include "game/spoken_words.h"

namespace talmeth {

namespace {

using namespace layout;

// Two panels on the wall either side of the chest, between the band of
// emblems and the floor, each with two figures, a label and its value under
// it; under the shifts, in gold like the trove's own words, the par they
// stand against: the player's figures are set apart from the game's. The
// lines stand closer than the font's cells, as capitals and figures reach
// down no further than the font's baseline.
constexpr int kPanelWidth = 68;
constexpr int kPanelInset = 10;
constexpr int kPanelTop = 76;
constexpr int kFigureLines = 4;
constexpr int kPanelLines = kFigureLines + 1;
constexpr int kLinePitch = 14;
constexpr int kPanelPadding = 2;
constexpr int kPanelHeight = (kPanelLines - 1) * kLinePitch + kFontHeight + 2 * kPanelPadding;
constexpr unsigned int kPanelGlass = palette::Opaque(palette::kInk);
constexpr unsigned int kPanelFrame = palette::Opaque(palette::kBronze);
// The way out, in the strip of floor under the picture's caption.
constexpr int kEndingRise = 17;
const char* const kKeyEnding = "Any key ends the game";
const char* const kTapEnding = "Tap to end the game";

int LineY(int line) { return kPanelTop + kPanelPadding + line * kLinePitch; }

void DrawPanel(Graphics& graphics, const Text& text, int left,
               const std::string (&lines)[kFigureLines]) {
  const Graphics::Point top_left{left, kPanelTop};
  const Graphics::Point bottom_right{left + kPanelWidth, kPanelTop + kPanelHeight};
  graphics.draw_rect(top_left, bottom_right, kPanelGlass, true);
  graphics.draw_rect(top_left, bottom_right, kPanelFrame, false);
  for (int line = 0; line < kFigureLines; ++line) {
    text.draw(graphics, lines[line], left + kPanelWidth / 2, LineY(line), Text::Alignment::Center);
  }
}

}  // namespace

TroveScreen::TroveScreen()
    : backdrop("trove.png"),
      text("text.png", kFontWidth, kFontHeight),
      gold("magnetic.png", kFontWidth, kFontHeight) {}

// A constructor that delegates can't initialise members as well, so the tally is set in the body.
TroveScreen::TroveScreen(const RunTally& tally) : TroveScreen() { tally_ = tally; }

bool TroveScreen::update(const Input& input, Audio&, unsigned int) {
  by_touch_ = input.device() == Input::Device::Touch;
  const std::string ending = by_touch_ ? kTapEnding : kKeyEnding;
  if (ending != spoken_ending_) {
    Announcer::Say((tally_ && spoken_ending_.empty() ? SpokenTrove(*tally_) + " " : "") + ending +
                   ".");
    spoken_ending_ = ending;
  }
  return !input.anything_pressed();
}

void TroveScreen::draw(Graphics& graphics) const {
  backdrop.draw(graphics);
  DrawTally(graphics);
  text.draw(graphics, by_touch_ ? kTapEnding : kKeyEnding, graphics.width() / 2,
            graphics.height() - kEndingRise, Text::Alignment::Center);
}

void TroveScreen::DrawTally(Graphics& graphics) const {
  if (!tally_) {
    return;
  }
  const std::string left[kFigureLines] = {"TIME", ClockText(tally_->play_ms), "SHIFTS",
                                          std::to_string(tally_->shifts)};
  const std::string right[kFigureLines] = {"UNDOS", std::to_string(tally_->undos), "HINTS",
                                           std::to_string(tally_->hints)};
  DrawPanel(graphics, text, kPanelInset, left);
  DrawPanel(graphics, text, graphics.width() - kPanelInset - kPanelWidth, right);
  gold.draw(graphics, "PAR " + std::to_string(tally_->par), kPanelInset + kPanelWidth / 2,
            LineY(kFigureLines), Text::Alignment::Center);
}

std::string TroveScreen::get_music_track() const { return kMusicTrack; }

}  // namespace talmeth
