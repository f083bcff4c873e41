// The game's own start-up, ended as soon as its first frame is presented: the
// fixed configuration, the Game, a fresh seed, the run's generation and the
// title screen, then one step of the loop. The process ends there without
// its teardown, as bare-sdl does after its first frame, so that the wall time
// and the instructions of a whole process are those of a start to the first
// picture; the teardown is measured apart, from a close request to the exit.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/game.h"
#include "framework/util.h"
#include "game/configuration.h"
#include "game/model/run_generator.h"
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
  std::fflush(nullptr);
  std::_Exit(0);
}
