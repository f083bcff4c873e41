// A whole run through the real loop, all eight gates and the trove screen,
// ended with a key as a player would end it; its peak memory is compared with
// bare-sdl's.
//   talmeth-full-run [SEED]
#include <cstdio>

#include "bench/piloted_game.h"

namespace {

using talmeth::testing::GamePilot;

constexpr int kTroveFrames = 60;
constexpr int kMaxFrames = 20000;

}  // namespace

int main(int argc, char* argv[]) {
  PilotedGame game(PilotedGame::Seed(argc, argv, 1));
  if (!game.ready()) {
    return 1;
  }
  GamePilot& pilot = game.pilot();
  int trove_frames = 0;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const bool looking_at_trove = pilot.on_trove() && ++trove_frames < kTroveFrames;
    if (!looking_at_trove && pilot.PlanSolverFrame() == GamePilot::Plan::Stuck) {
      break;
    }
    if (!pilot.Step(PilotedGame::kLongFrameMs)) {
      std::printf("talmeth-full-run: %d frames\n", frame + 1);
      return 0;
    }
  }
  std::fprintf(stderr, "talmeth-full-run: the run did not reach the end of its trove\n");
  return 1;
}
