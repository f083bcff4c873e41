#include <SDL.h>  // On Windows it renames main to SDL_main, which SDL2main's WinMain calls.

#include <memory>

#include "framework/game.h"
#include "framework/util.h"
#include "game/configuration.h"
#include "game/run_generator.h"
#include "game/title_screen.h"

int main(int, char*[]) {
  const Game::Config config = talmeth::Configuration();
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
