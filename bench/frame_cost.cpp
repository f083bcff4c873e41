// CPU time per frame of the puzzle screen at the last gate, an 8 x 8 lock,
// half-way through a shift, at the pace of the display. The gates before it
// are opened through the real loop, with long frames so that every shift and
// sweep step ends at once; then the game's clock stands still, so that the
// shift stays half done while the frames go on being drawn.
//   talmeth-frame-cost FRAMES [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/frame_meter.h"
#include "bench/piloted_game.h"
#include "game/puzzle_screen.h"

namespace {

using talmeth::driving::GamePilot;

constexpr int kLastGate = 7;
constexpr std::uint32_t kHalfShiftMs = 75;
constexpr int kWarmUpFrames = 60;
constexpr int kMaxSolverFrames = 20000;

bool AtRestOnLastGate(const GamePilot& pilot) {
  const talmeth::PuzzleScreen* const screen = pilot.puzzle();
  return screen != nullptr && screen->gate() == kLastGate && !screen->shifting() && !screen->open();
}

}  // namespace

int main(int argc, char* argv[]) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
  PilotedGame game(PilotedGame::Seed(argc, argv, 2));
  if (!game.ready()) {
    return 1;
  }
  GamePilot& pilot = game.pilot();
  for (int frame = 0; !AtRestOnLastGate(pilot); ++frame) {
    if (frame == kMaxSolverFrames || pilot.PlanSolverFrame() == GamePilot::Plan::Stuck) {
      std::fprintf(stderr, "talmeth-frame-cost: the gates before the last did not open\n");
      return 1;
    }
    pilot.Step(PilotedGame::kLongFrameMs);
  }
  pilot.Press(SDL_SCANCODE_SPACE);
  pilot.Tap(SDL_SCANCODE_LEFT);
  pilot.Step(0);
  pilot.Step(kHalfShiftMs);
  if (!pilot.puzzle()->shifting()) {
    std::fprintf(stderr, "talmeth-frame-cost: no shift under way on the last gate\n");
    return 1;
  }
  FrameMeter meter(kWarmUpFrames);
  for (int frame = 0; frame < frames; ++frame) {
    pilot.Step(0);
    meter.Frame();
  }
  meter.Report("talmeth-frame-cost");
  return 0;
}
