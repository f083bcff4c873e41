#pragma once

#include <memory>
#include <string>

#include "framework/backdrop.h"
#include "framework/screen.h"
#include "framework/text.h"
#include "game/controls.h"
#include "game/model/run_generator.h"

namespace talmeth {

// The first screen: a picture and "Press any key" ("Tap to start" where the
// player has fingers rather than keys), with the controls of the device in
// use named one after the other beneath. Any button, key, click or tap
// during a step leads on to the puzzle screen over the same run.
class TitleScreen : public Screen {
 public:
  // Each control is named this long before the next.
  static constexpr double kControlShownMs = 2000;

  explicit TitleScreen(const GameState& state);

  bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) override;
  void draw(Graphics& graphics) const override;
  std::unique_ptr<Screen> next_screen() const override;
  std::string get_music_track() const override;

 private:
  const GameState& state;
  Backdrop backdrop;
  Text text;
  Controls controls = Controls::OfKeyboard();
  bool by_touch = false;
  double shown_ms = 0;
};

}  // namespace talmeth
