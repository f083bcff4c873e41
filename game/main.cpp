#include <SDL.h>  // On Windows it renames main to SDL_main, which SDL2main's WinMain calls.
#ifdef _WIN32
#include <SDL_mixer.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "framework/game.h"
#include "framework/session_store.h"
#include "framework/util.h"
#include "game/configuration.h"
#include "game/model/run_generator.h"
#include "game/model/run_record.h"
#include "game/puzzle_screen.h"
#include "game/title_screen.h"

int main(int, char*[]) {
  const Game::Config config = talmeth::Configuration();
  Game game(config);
  if (!game.ready()) {
    return 1;
  }
  // A page that the browser itself discarded and loads again brings back the
  // run its tab was playing; any other start is a new run.
  std::optional<talmeth::RunRecord> resumed;
  if (SessionStore::Discarded()) {
    resumed =
        talmeth::ReadRunRecord(SessionStore::Load(talmeth::PuzzleScreen::kKeptRun).value_or(""));
  }
  if (!resumed) {
    SessionStore::Remove(talmeth::PuzzleScreen::kKeptRun);
  }
  // Declared after the game so that it is destroyed first: the last screen
  // still holds a reference to it but does not use it on the way out.
  talmeth::RunGenerator run(resumed ? resumed->seed : Util::random_seed());
  run.Generate();
  std::unique_ptr<Screen> first;
  if (resumed) {
    first = std::make_unique<talmeth::PuzzleScreen>(run, *resumed);
  } else {
    first = std::make_unique<talmeth::TitleScreen>(run);
  }
  if (!game.loop(std::move(first))) {
    return 1;
  }
#ifdef _WIN32
  // Under Wine, Direct3D draws through OpenGL on a thread of its own, and a
  // process that ends while that thread is inside a frame is held up in its
  // exit; on a loaded machine for longer than the half second Wine allows
  // before it kills the process, and a close request then ended the game
  // with a kill's status rather than 0. Releasing the renderer first lets the
  // frame under way finish.
  SDL_DestroyRenderer(game.graphics()->renderer());
  // Wine's audio driver, too, holds up a process that ends with the device
  // open, until it is killed: the device is closed first, silent already,
  // and SDL's audio with it, whose driver keeps threads of its own even
  // where no device could be opened.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
  // The game saves nothing, so the system may take the window, the audio
  // device and the memory back itself, at once: tearing them down one by one
  // kept a closed game running for a fifth of a second, half of it while
  // SDL let the audio device drain.
  std::fflush(nullptr);
  std::_Exit(0);
}
