#pragma once

#include "framework/game.h"
#include "game/puzzle_layout.h"

namespace talmeth {

inline constexpr int kScreenWidth = layout::kScreenWidth;
inline constexpr int kScreenHeight = layout::kScreenHeight;
inline constexpr int kWindowScale = 4;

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
  return config;
}

}  // namespace talmeth
