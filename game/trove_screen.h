#pragma once

#include <optional>
#include <string>

#include "framework/backdrop.h"
#include "framework/screen.h"
#include "framework/text.h"
#include "game/model/run_tally.h"

namespace talmeth {

// The last screen, after the last gate: the picture, how the run went (its
// time, the player's shifts against their par, undos and hints), and
// word that any key or button ends the game, or a tap where the player has
// fingers rather than keys; the first press ends it (no successor).
class TroveScreen : public Screen {
 public:
  // Without a tally the screen tells only how to end the game.
  TroveScreen();
  explicit TroveScreen(const RunTally& tally);

  bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) override;
  void draw(Graphics& graphics) const override;
  std::string get_music_track() const override;

  const std::optional<RunTally>& tally() const { return tally_; }

 private:
  void DrawTally(Graphics& graphics) const;

  Backdrop backdrop;
  Text text;
  // The par, the game's own figure among the player's.
  Text gold;
  std::optional<RunTally> tally_;
  bool by_touch_ = false;
  // The last line as a screen reader was last told it, with the figures
  // before it the first time.
  std::string spoken_ending_;
};

}  // namespace talmeth
