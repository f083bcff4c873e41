// The game's own start-up, ended after the first presented frame: the fixed
// configuration, the Game, a fresh seed, the run's generation and the title
// screen, then one step of the loop and the full teardown. Compared against
// bare-sdl, which only opens the same window and renderer.
#include <memory>

#include "framework/game.h"
#include "framework/util.h"
#include "game/configuration.h"
#include "game/run_generator.h"
#include "game/title_screen.h"

int main(int, char*[]) {
  Game game(talmeth::Configuration());
  if (!game.ready()) {
    return 1;
  }
  talmeth::RunGenerator run(Util::random_seed());
  run.Generate();
  if (!game.start(std::make_unique<talmeth::TitleScreen>(run))) {
    return 1;
  }
  game.step();
  return 0;
}
