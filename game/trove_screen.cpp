#include "game/trove_screen.h"

#include "framework/input.h"
#include "game/music.h"

namespace talmeth {

TroveScreen::TroveScreen() : backdrop("trove.png") {}

bool TroveScreen::update(const Input& input, Audio&, unsigned int) { return !input.any_pressed(); }

void TroveScreen::draw(Graphics& graphics) const { backdrop.draw(graphics); }

std::string TroveScreen::get_music_track() const { return kMusicTrack; }

}  // namespace talmeth
