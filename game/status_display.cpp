#include "game/status_display.h"

#include <string>

#include "framework/spritemap.h"
#include "framework/text.h"
#include "game/puzzle_layout.h"

namespace talmeth {

namespace {

using namespace layout;
using Kind = GatePlay::Hint::Kind;

// Status words in the font stand centred in the status display.
constexpr int kStatusCentreX = kMessageX + kMessageWidth / 2;
constexpr int kStatusTextY = kMessageY + kMessageHeight / 2 - kFontHeight / 2;
// Under the status display, on the floor, the key of the hint's way back.
constexpr int kStatusKeyY = kMessageY + 15;

int StatusMessage(const Status& status) {
  if (status.open_shown) {
    return kMessageOpen;
  }
  return status.stuck_shown ? kMessageStuck : kMessageClosed;
}

// Empty when the display shows its message instead.
std::string HintWords(const ShownHint& hint, const bool lock_open) {
  if (!hint.asked() || lock_open) {
    return "";
  }
  switch (hint.answer.kind) {
    case Kind::Undo:
      return "UNDO " + std::to_string(hint.answer.undos);
    case Kind::Reset:
      return "RESET";
    case Kind::Thinking:
      return hint.thinking_shown() ? "THINKING" : "";
    case Kind::Shift:
      return hint.stage == ShownHint::Stage::Direction
                 ? std::to_string(hint.answer.to_go) + " TO GO"
                 : "";
    case Kind::Open:
      break;
  }
  return "";
}

// The status display has no room for a controller's long button names, so
// the control is worded as the help names it.
std::string HintKey(const ShownHint& hint, const Controls& controls) {
  if (!hint.points_back()) {
    return "";
  }
  return hint.answer.kind == Kind::Undo ? controls.undo : controls.reset;
}

}  // namespace

void DrawStatus(Graphics& graphics, const SpriteMap& messages, const Text& text,
                const Status& status, const ShownHint& hint, const Controls& controls) {
  const std::string words = HintWords(hint, status.lock_open);
  if (words.empty()) {
    messages.draw(graphics, StatusMessage(status), kMessageX, kMessageY);
  } else {
    text.draw(graphics, words, kStatusCentreX, kStatusTextY, Text::Alignment::Center);
  }
  text.draw(graphics, HintKey(hint, controls), kStatusCentreX, kStatusKeyY,
            Text::Alignment::Center);
}

}  // namespace talmeth
