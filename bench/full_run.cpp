// A whole run through the real loop, all eight gates and the trove screen,
// ended with a key as a player would end it; its peak memory is compared with
// bare-sdl's. On the trove, with everything the game holds still held, the
// hint is asked from a long detour on the last gate, whose search spends its
// whole budget: the most room the hint ever takes.
//   talmeth-full-run [SEED]
#include <cstdio>

#include "bench/piloted_game.h"
#include "game/model/gate_play.h"
#include "game/model/hint_search.h"
#include "game/model/move.h"
#include "game/model/run_generator.h"

namespace {

using talmeth::driving::GamePilot;

constexpr int kTroveFrames = 60;
constexpr int kMaxFrames = 20000;
constexpr int kLastGate = 7;
constexpr int kDetourShifts = 12;
constexpr int kMaxSlices = 1000;

// The states the hint's search found from a detour of shifts of every other
// line on the last gate, asked until it answers.
int AskHintFarOffTheWay(const std::uint32_t seed) {
  talmeth::RunGenerator run(seed);
  run.Generate();
  talmeth::GatePlay play(run.puzzles[kLastGate], run.solutions[kLastGate], run.ways[kLastGate]);
  using talmeth::Move;
  using Direction = talmeth::LockPuzzle::Direction;
  for (int shift = 0; shift < kDetourShifts && !play.lock().empty(); ++shift) {
    const auto d = static_cast<Direction>(shift % 4);
    play.Apply(Move::Cursor(talmeth::LockPuzzle::Vertical(d) ? Direction::Right : Direction::Up));
    play.Apply(Move::Shift(d));
  }
  talmeth::GatePlay::Hint hint = play.Apply(Move::Of(Move::Kind::Hint)).hint;
  for (int slice = 0; slice < kMaxSlices && hint.kind == talmeth::GatePlay::Hint::Kind::Thinking;
       ++slice) {
    hint = play.ContinueHint(talmeth::kHintStatesPerSlice);
  }
  return play.search_states();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::uint32_t seed = PilotedGame::Seed(argc, argv, 1);
  PilotedGame game(seed);
  if (!game.ready()) {
    return 1;
  }
  GamePilot& pilot = game.pilot();
  int trove_frames = 0;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const bool looking_at_trove = pilot.on_trove() && ++trove_frames < kTroveFrames;
    if (trove_frames == 1) {
      std::printf("talmeth-full-run: the hint searched %d states\n", AskHintFarOffTheWay(seed));
    }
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
