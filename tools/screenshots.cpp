// talmeth-screenshots DIR: draws the screens with the real content/ (run from
// the repository root) and saves them in DIR at the window's four times
// scale:
//   screen-title.png       the title, naming the shift under the prompt
//   screen-first-gate.png  the first gate: the controls and the goal in words
//   screen-puzzle.png      a gate in play with the shift armed
//   screen-cascade.png     a shift's cascade mid-way, its lines leaving
//   screen-wide-key.png    a pattern four glyphs wide in the widened KEY panel
//   screen-stuck.png       a lock that can no longer be opened, the keys that help named
//   screen-hint-line.png   a gate in play, the hint's line to shift outlined
//   screen-hint-way.png    the same, asked again: the line's direction shown
//   screen-hint-undo.png   the stuck lock, asked for a hint: how many undos
//   screen-trove.png       the trove
// Runs headless: offscreen video, software renderer, dummy audio.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/configuration.h"
#include "game/driving/trail_player.h"
#include "game/model/gate_play.h"
#include "game/model/run_generator.h"
#include "game/model/run_tally.h"
#include "game/puzzle_screen.h"
#include "game/title_screen.h"
#include "game/trove_screen.h"

namespace {

using talmeth::LockPuzzle;
using talmeth::PuzzleScreen;
using talmeth::driving::TrailPlayer;
// Per gate, the shifts that open it: RunGenerator::ways.
using Ways = std::vector<LockPuzzle::Trail>;

constexpr std::uint32_t kSeed = 20240601;
// A run whose sixth gate has the pattern EBCD.
constexpr std::uint32_t kWideKeySeed = 1;
constexpr int kWideKeyGate = 5;
// The gate shown in play, with some of its shifts already made.
constexpr int kShownGate = 4;
constexpr std::size_t kStepsMade = 6;
// The gate shown stuck, after the fewest shifts that leave it so.
constexpr int kStuckGate = 2;
// The gate the hint is shown on, with some of its shifts already made.
constexpr int kHintGate = 5;
constexpr std::size_t kHintStepsMade = 4;
// The title is caught while it names the shift.
constexpr unsigned int kTitleShownMs = 2000;
// The trove tells of a run like a first one: a quarter of an hour, some
// way off the shortest, with undos and a few hints.
const talmeth::RunTally kShownTally{14 * 60 * 1000 + 27 * 1000, 212, 31, 5, 131};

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

bool Report(const TrailPlayer& player, int gate) {
  std::fprintf(stderr, "Gate %d: %s\n", gate, player.error().c_str());
  return false;
}

// Opens the gates before `gate`.
bool PlayTo(TrailPlayer& player, int gate, const Ways& ways) {
  for (int g = 0; g < gate; ++g) {
    if (!player.OpenGate(ways[g])) {
      return Report(player, g);
    }
  }
  return true;
}

// Opens the gates before `gate` and makes the first `made` shifts of its way.
bool PlayInto(TrailPlayer& player, int gate, const Ways& ways, std::size_t made) {
  if (!PlayTo(player, gate, ways)) {
    return false;
  }
  LockPuzzle::Trail steps = ways[gate];
  steps.resize(std::min(steps.size(), made));
  return player.PlayAll(steps) || Report(player, gate);
}

// Plays the run up to the shown gate and a few shifts into it, then holds
// the shift button.
bool PlayArmed(PuzzleScreen& screen, Input& input, Audio& audio, const Ways& ways) {
  TrailPlayer player(screen, input, audio);
  if (!PlayInto(player, kShownGate, ways, kStepsMade)) {
    return false;
  }
  input.process();
  input.press(Input::Button::A);
  screen.update(input, audio, TrailPlayer::kFrameMs);
  return true;
}

// The turns of the cascade that has just begun; what earlier cascades left
// may still be leaving.
int Turns(const PuzzleScreen& screen) {
  std::set<double> starts;
  for (const talmeth::LockAnimation::LeavingGlyph& glyph : screen.animation().leaving()) {
    if (glyph.start_time >= screen.animation().time()) {
      starts.insert(glyph.start_time);
    }
  }
  return static_cast<int>(starts.size());
}

// Plays the run until a shift that leaves the lock closed clears lines, and
// stops halfway through the first turn of its cascade.
bool PlayIntoCascade(PuzzleScreen& screen, Input& input, Audio& audio, const Ways& ways) {
  TrailPlayer player(screen, input, audio);
  if (!PlayTo(player, 1, ways)) {
    return false;
  }
  for (int gate = 1; gate < static_cast<int>(ways.size()); ++gate) {
    for (const LockPuzzle::Step& step : ways[gate]) {
      if (!player.Play(step)) {
        return Report(player, gate);
      }
      if (Turns(screen) > 0 && !screen.open()) {
        const double until = screen.animation().time() + 0.5 * talmeth::LockAnimation::kLeavingMs;
        while (screen.animation().time() < until) {
          player.Tap({});
        }
        return true;
      }
    }
    if (!player.WaitForNextGate()) {
      return Report(player, gate);
    }
  }
  std::fprintf(stderr, "No shift of the run clears lines before the end of a gate\n");
  return false;
}

// Every shift of the lock that changes it: no line of one cell.
LockPuzzle::Trail EveryShift(const LockPuzzle& lock) {
  LockPuzzle::Trail shifts;
  for (const auto d : {LockPuzzle::Direction::Up, LockPuzzle::Direction::Down,
                       LockPuzzle::Direction::Left, LockPuzzle::Direction::Right}) {
    const bool vertical = LockPuzzle::Vertical(d);
    const int lines = vertical ? lock.width() : lock.height();
    if ((vertical ? lock.height() : lock.width()) > 1) {
      for (int index = 0; index < lines; ++index) {
        shifts.push_back({d, index});
      }
    }
  }
  return shifts;
}

LockPuzzle After(LockPuzzle lock, const LockPuzzle::Step& step) {
  lock.ShiftLine(step.direction, step.index);
  lock.ClearAll();
  return lock;
}

// Plays the run to the stuck gate and makes the first shift, or pair of
// shifts, after which its lock can no longer be opened; then waits until the
// glyphs the shifts cleared have left.
bool PlayIntoStuck(PuzzleScreen& screen, Input& input, Audio& audio, const Ways& ways) {
  TrailPlayer player(screen, input, audio);
  if (!PlayTo(player, kStuckGate, ways)) {
    return false;
  }
  const auto settled = [&player, &screen]() {
    while (!screen.animation().leaving().empty()) {
      player.Tap({});
    }
    return true;
  };
  const LockPuzzle start = screen.puzzle();
  for (const LockPuzzle::Step& first : EveryShift(start)) {
    const LockPuzzle once = After(start, first);
    if (once.Stuck(screen.run().play().key())) {
      return (player.Play(first) && settled()) || Report(player, kStuckGate);
    }
    for (const LockPuzzle::Step& second : EveryShift(once)) {
      if (After(once, second).Stuck(screen.run().play().key())) {
        return (player.Play(first) && player.Play(second) && settled()) ||
               Report(player, kStuckGate);
      }
    }
  }
  std::fprintf(stderr, "No two shifts leave gate %d stuck\n", kStuckGate);
  return false;
}

// Presses the hint key and waits for its answer, as the player would.
bool AskHint(PuzzleScreen& screen, TrailPlayer& player) {
  player.Tap({Input::Button::Y});
  for (int frame = 0; frame < 1000; ++frame) {
    if (screen.hint().answer.kind != talmeth::GatePlay::Hint::Kind::Thinking) {
      return true;
    }
    player.Tap({});
  }
  std::fprintf(stderr, "The hint never answered\n");
  return false;
}

// Plays the run a few shifts into the hint's gate and asks for the hint.
bool PlayToHint(PuzzleScreen& screen, Input& input, Audio& audio, const Ways& ways) {
  TrailPlayer player(screen, input, audio);
  return PlayInto(player, kHintGate, ways, kHintStepsMade) && AskHint(screen, player);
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
    run.Generate();
    talmeth::RunGenerator wide_run(kWideKeySeed);
    wide_run.Generate();

    talmeth::TitleScreen title(run);
    input.process();
    title.update(input, audio, kTitleShownMs);
    const PuzzleScreen first_gate(run);
    PuzzleScreen armed(run);
    PuzzleScreen cascade(run);
    PuzzleScreen wide_key(wide_run);
    PuzzleScreen stuck(run);
    PuzzleScreen hint(run);
    TrailPlayer hint_player(hint, input, audio);
    TrailPlayer stuck_player(stuck, input, audio);
    TrailPlayer wide_player(wide_key, input, audio);
    if (graphics.ready() && PlayArmed(armed, input, audio, run.ways) &&
        PlayIntoCascade(cascade, input, audio, run.ways) &&
        PlayTo(wide_player, kWideKeyGate, wide_run.ways) &&
        PlayIntoStuck(stuck, input, audio, run.ways) &&
        Save(graphics, title, dir + "/screen-title.png") &&
        Save(graphics, first_gate, dir + "/screen-first-gate.png") &&
        Save(graphics, armed, dir + "/screen-puzzle.png") &&
        Save(graphics, cascade, dir + "/screen-cascade.png") &&
        Save(graphics, wide_key, dir + "/screen-wide-key.png") &&
        Save(graphics, stuck, dir + "/screen-stuck.png") &&
        PlayToHint(hint, input, audio, run.ways) &&
        Save(graphics, hint, dir + "/screen-hint-line.png") && AskHint(hint, hint_player) &&
        Save(graphics, hint, dir + "/screen-hint-way.png") && AskHint(stuck, stuck_player) &&
        Save(graphics, stuck, dir + "/screen-hint-undo.png") &&
        Save(graphics, talmeth::TroveScreen(kShownTally), dir + "/screen-trove.png")) {
      status = 0;
    }
  }
  SDL_Quit();
  return status;
}
