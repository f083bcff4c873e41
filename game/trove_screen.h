#pragma once

#include <string>

#include "framework/backdrop.h"
#include "framework/screen.h"

namespace talmeth {

// The last screen, after the last gate: a picture until any button is
// pressed, then the game ends (no successor).
class TroveScreen : public Screen {
 public:
  TroveScreen();

  bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) override;
  void draw(Graphics& graphics) const override;
  std::string get_music_track() const override;

 private:
  Backdrop backdrop;
};

}  // namespace talmeth
