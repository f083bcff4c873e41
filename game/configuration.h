#pragma once

#include <vector>

#include "framework/content_check.h"
#include "framework/game.h"
#include "game/music.h"
#include "game/puzzle_layout.h"

namespace talmeth {

inline constexpr int kScreenWidth = layout::kScreenWidth;
inline constexpr int kScreenHeight = layout::kScreenHeight;
inline constexpr int kWindowScale = 4;

// The font sheets hold the printable characters, 32 to 126, sixteen a row.
inline constexpr int kFontSheetRows = 6;

// Every file of the content folder, each picture at the size the screens
// draw it from. The icon is the window system's to scale.
inline std::vector<ContentCheck::File> ContentFiles() {
  namespace l = layout;
  const int font_w = l::kFontColumns * l::kFontWidth;
  const int font_h = kFontSheetRows * l::kFontHeight;
  return {
      {"title.png", kScreenWidth, kScreenHeight},
      {"terminal.png", kScreenWidth, kScreenHeight},
      {"trove.png", kScreenWidth, kScreenHeight},
      {"text.png", font_w, font_h},
      {"magnetic.png", font_w, font_h},
      {"glyphs.png", l::kGlyphColumns * l::kCellSize, l::kGlyphRows * l::kCellSize},
      {"messages.png", l::kMessageColumns * l::kMessageWidth,
       l::kMessageCells / l::kMessageColumns * l::kMessageHeight},
      {"icon.png", 0, 0},
      {"slide.wav"},
      {"bump.wav"},
      {"clear.wav"},
      {"reset.wav"},
      {kMusicTrack},
  };
}

// Everything the game is configured with; nothing is read from outside. The
// tools that measure or soak the game start from the same values.
inline Game::Config Configuration() {
  Game::Config config;
  config.graphics.fullscreen = false;
  config.graphics.vsync = true;
  config.graphics.integer_scale = true;
  config.graphics.scale = kWindowScale;
  config.graphics.title = "Talmeth";
  config.graphics.width = kScreenWidth;
  config.graphics.height = kScreenHeight;
  config.graphics.icon = "icon.png";
  config.audio = Audio::Config{};
  config.content = ContentFiles();
  return config;
}

}  // namespace talmeth
