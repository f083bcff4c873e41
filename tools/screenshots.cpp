// talmeth-screenshots DIR: draws the title, a gate in play and the trove with
// the real content/ (run from the repository root) and saves them in DIR as
// screen-title.png, screen-puzzle.png and screen-trove.png, at the window's
// four times scale. Runs headless: offscreen video, software renderer, dummy
// audio.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/configuration.h"
#include "game/puzzle_screen.h"
#include "game/run_generator.h"
#include "game/title_screen.h"
#include "game/trove_screen.h"
#include "tests/trail_player.h"

namespace {

using talmeth::LockPuzzle;
using talmeth::testing::TrailPlayer;

constexpr std::uint32_t kSeed = 20240601;
// The gate shown, with some of its shifts already made.
constexpr int kShownGate = 4;
constexpr std::size_t kStepsMade = 6;

bool Save(Graphics& graphics, const Screen& screen, const std::string& path) {
  graphics.clear();
  screen.draw(graphics);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(graphics.renderer(), &width, &height);
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_RenderReadPixels(graphics.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                       surface->pitch);
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    std::fprintf(stderr, "Unable to save %s: %s\n", path.c_str(), SDL_GetError());
  }
  return saved;
}

// Plays the run up to the shown gate and a few shifts into it.
bool PlayInto(talmeth::PuzzleScreen& screen, Input& input, Audio& audio,
              const std::vector<LockPuzzle::Trail>& trails) {
  TrailPlayer player(screen, input, audio);
  for (int gate = 0; gate < kShownGate; ++gate) {
    if (!player.OpenGate(TrailPlayer::Opening(gate, trails))) {
      std::fprintf(stderr, "Gate %d: %s\n", gate, player.error().c_str());
      return false;
    }
  }
  LockPuzzle::Trail steps = TrailPlayer::Inverse(trails[kShownGate]);
  steps.resize(std::min(steps.size(), kStepsMade));
  if (!player.PlayAll(steps)) {
    std::fprintf(stderr, "Gate %d: %s\n", kShownGate, player.error().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: talmeth-screenshots DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
    return 1;
  }
  int status = 1;
  {
    const Game::Config game = talmeth::Configuration();
    Graphics::Config config = game.graphics;
    // Pictures, not frames at the display's pace.
    config.vsync = false;
    Graphics graphics(config);
    Audio audio(game.audio);
    Input input;
    talmeth::RunGenerator run(kSeed);
    std::vector<LockPuzzle::Trail> trails;
    run.Generate(&trails);

    talmeth::PuzzleScreen puzzle(run);
    if (graphics.ready() && PlayInto(puzzle, input, audio, trails) &&
        Save(graphics, talmeth::TitleScreen(run), dir + "/screen-title.png") &&
        Save(graphics, puzzle, dir + "/screen-puzzle.png") &&
        Save(graphics, talmeth::TroveScreen(), dir + "/screen-trove.png")) {
      status = 0;
    }
  }
  SDL_Quit();
  return status;
}
