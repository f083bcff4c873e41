#include <memory>

#include "framework/game.h"
#include "framework/util.h"
#include "game/run_generator.h"
#include "game/title_screen.h"

namespace {

constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 224;
constexpr int kWindowScale = 4;

// Everything the game is configured with; nothing is read from outside.
Game::Config MakeConfig() {
  Game::Config config;
  config.graphics.fullscreen = false;
  config.graphics.vsync = true;
  config.graphics.integer_scale = true;
  config.graphics.scale = kWindowScale;
  config.graphics.title = "Talmeth";
  config.graphics.width = kScreenWidth;
  config.graphics.height = kScreenHeight;
  config.audio = Audio::Config{};
  return config;
}

}  // namespace

int main(int, char*[]) {
  const Game::Config config = MakeConfig();
  Game game(config);
  if (!game.ready()) {
    return 1;
  }
  // Declared after the game so that it is destroyed first: the last screen
  // still holds a reference to it but does not use it on the way out.
  talmeth::RunGenerator run(Util::random_seed());
  run.Generate();
  if (!game.loop(std::make_unique<talmeth::TitleScreen>(run))) {
    return 1;
  }
  return 0;
}
