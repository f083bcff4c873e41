// A whole run through the real loop, all eight gates and the trove screen,
// ended with a key as a player would end it; its peak memory is compared with
// bare-sdl's. Long frames end every shift and sweep step at once.
//   talmeth-full-run [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/game.h"
#include "game/configuration.h"
#include "game/run_generator.h"
#include "game/title_screen.h"
#include "tests/game_pilot.h"

namespace {

using talmeth::testing::GamePilot;

constexpr std::uint32_t kDefaultSeed = 12345;
constexpr std::uint32_t kLongFrameMs = 1000;
constexpr int kTroveFrames = 60;
constexpr int kMaxFrames = 20000;

}  // namespace

int main(int argc, char* argv[]) {
  const auto seed =
      argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : kDefaultSeed;
  Game game(talmeth::Configuration());
  talmeth::RunGenerator run(seed);
  std::vector<talmeth::LockPuzzle::Trail> trails;
  run.Generate(&trails);
  if (!game.ready() || !game.start(std::make_unique<talmeth::TitleScreen>(run))) {
    return 1;
  }
  GamePilot pilot(game, trails, SDL_GetTicks());
  int trove_frames = 0;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const bool looking_at_trove = pilot.on_trove() && ++trove_frames < kTroveFrames;
    if (!looking_at_trove && pilot.PlanSolverFrame() == GamePilot::Plan::Stuck) {
      break;
    }
    if (!pilot.Step(kLongFrameMs)) {
      std::printf("talmeth-full-run: %d frames\n", frame + 1);
      return 0;
    }
  }
  std::fprintf(stderr, "talmeth-full-run: the run did not reach the end of its trove\n");
  return 1;
}
