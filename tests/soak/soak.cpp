// Soaks the real game loop: the real Game, screens and run, fed a given number
// of frames of random key presses and releases with uneven frame times, from
// a fixed seed. Each run starts with a stretch of random play; then a solver
// that knows each gate's way opens the remaining gates, the trove
// screen is shown and ended, and the next run starts with a new Game. Memory
// is reported along the way so that growth shows.
//
//   soak FRAMES [SEED]
//
// Exit status 0 when the frames were played, at least one run reached and
// ended its trove, and the solver never got stuck.

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "framework/game.h"
#include "game/configuration.h"
#include "game/driving/game_pilot.h"
#include "game/model/random.h"
#include "game/model/run_generator.h"
#include "game/title_screen.h"

namespace {

using talmeth::driving::GamePilot;

constexpr std::uint32_t kDefaultSeed = 20261217;
constexpr int kMinRandomFrames = 200;
constexpr int kMaxRandomFrames = 2500;
// The trove screen is looked at for a moment before a key ends it.
constexpr int kTroveFrames = 30;
constexpr int kReportsPerSoak = 10;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr double kKiBPerMiB = 1024.0;

struct Weighted {
  int weight;
  std::uint32_t value;
};

// Frame times a loop may see: none, a tick, a frame, a whole shift, a stall.
constexpr Weighted kElapsedMs[] = {{2, 0}, {2, 1}, {10, 16}, {3, 150}, {1, 1000}};

// The game's default keys, the shift button and the arrows most often, and one
// key that is bound to nothing.
constexpr Weighted kKeys[] = {
    {6, SDL_SCANCODE_UP},    {6, SDL_SCANCODE_DOWN},   {6, SDL_SCANCODE_LEFT},
    {6, SDL_SCANCODE_RIGHT}, {1, SDL_SCANCODE_W},      {1, SDL_SCANCODE_A},
    {1, SDL_SCANCODE_S},     {1, SDL_SCANCODE_D},      {8, SDL_SCANCODE_SPACE},
    {2, SDL_SCANCODE_Z},     {1, SDL_SCANCODE_TAB},    {1, SDL_SCANCODE_RETURN},
    {1, SDL_SCANCODE_X},     {1, SDL_SCANCODE_LSHIFT}, {1, SDL_SCANCODE_Q},
    {1, SDL_SCANCODE_F},
};

// Up to this many key events arrive in one frame, fewer more often.
constexpr int kEventsPerFrame[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 3};

template <std::size_t N>
std::uint32_t Pick(talmeth::Rng& rng, const Weighted (&table)[N]) {
  int total = 0;
  for (const Weighted& entry : table) {
    total += entry.weight;
  }
  int draw = talmeth::Uniform(rng, 0, total - 1);
  for (const Weighted& entry : table) {
    if (draw < entry.weight) {
      return entry.value;
    }
    draw -= entry.weight;
  }
  return table[N - 1].value;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesPerMiB;
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / kKiBPerMiB;
}

// Every Game loads the system's GL and device libraries and unloads them at
// SDL_Quit. They keep a little memory of their own in their globals, which an
// unload strands; LeakSanitizer would report it without a name, run after run.
// Holding one more reference to each library loaded so far keeps them
// resident, as they are in the game's single run.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
        }
        return 0;
      },
      nullptr);
}

// Run after run, each with a Game of its own from the title screen to the end
// of the trove screen, until the frames are played.
class Soak {
 public:
  Soak(const long frames, const std::uint32_t seed) : frames(frames), rng(seed) {}

  int Run() {
    while (frame < frames && !stuck) {
      if (!PlayRun()) {
        std::fprintf(stderr, "soak: the game could not start\n");
        return 2;
      }
    }
    if (frame != last_report) {
      Report();
    }
    if (stuck) {
      std::fprintf(stderr, "soak: the solver could not open gate %d of run %ld\n", stuck_gate,
                   runs);
      return 1;
    }
    if (troves_ended == 0) {
      std::fprintf(stderr, "soak: no run reached and ended its trove in %ld frames\n", frames);
      return 1;
    }
    return 0;
  }

 private:
  bool PlayRun() {
    // The soak keeps its own clock; waiting for a display would only slow it.
    Game::Config config = talmeth::Configuration();
    config.graphics.vsync = false;
    Game game(config);
    if (!game.ready()) {
      return false;
    }
    talmeth::RunGenerator run(rng());
    run.Generate();
    if (!game.start(std::make_unique<talmeth::TitleScreen>(run))) {
      return false;
    }
    if (++runs == 1) {
      PinLoadedLibraries();
    }
    GamePilot pilot(game, run.ways, SDL_GetTicks());
    last_stage = -1;
    const int random_frames = talmeth::Uniform(rng, kMinRandomFrames, kMaxRandomFrames);
    for (int i = 0; i < random_frames; ++i) {
      PlanRandomFrame(pilot);
      if (!Frame(pilot, random_gates)) {
        return true;
      }
    }
    pilot.ReleaseAll();
    int trove_frames = 0;
    while (!stuck) {
      const bool looking_at_trove = pilot.on_trove() && ++trove_frames < kTroveFrames;
      if (!looking_at_trove && pilot.PlanSolverFrame() == GamePilot::Plan::Stuck) {
        stuck = true;
        stuck_gate = pilot.puzzle()->gate();
        return true;
      }
      if (!Frame(pilot, solved_gates)) {
        return true;
      }
    }
    return true;
  }

  void PlanRandomFrame(GamePilot& pilot) {
    const int events =
        kEventsPerFrame[talmeth::Uniform(rng, 0, static_cast<int>(std::size(kEventsPerFrame)) - 1)];
    for (int i = 0; i < events; ++i) {
      pilot.Toggle(static_cast<SDL_Scancode>(Pick(rng, kKeys)));
    }
  }

  // One step of the loop. False when this run is over: its trove was ended,
  // or the soak has played all its frames. Gates passed count into gates.
  bool Frame(GamePilot& pilot, long& gates) {
    const bool was_trove = pilot.on_trove();
    const bool going_on = pilot.Step(Pick(rng, kElapsedMs));
    ++frame;
    CountGate(pilot, gates);
    if (!going_on && was_trove) {
      ++troves_ended;
    }
    if (frame % (frames / kReportsPerSoak > 0 ? frames / kReportsPerSoak : 1) == 0 ||
        frame == kFirstReport) {
      Report();
    }
    return going_on && frame < frames;
  }

  // Stage -1 is the title screen, 0 to 7 the gates, 8 the trove screen.
  int Stage(const GamePilot& pilot) const {
    if (pilot.on_trove()) {
      return kTroveStage;
    }
    const talmeth::PuzzleScreen* const screen = pilot.puzzle();
    return screen != nullptr ? screen->gate() : last_stage;
  }

  void CountGate(const GamePilot& pilot, long& gates) {
    const int stage = Stage(pilot);
    if (last_stage >= 0 && stage > last_stage) {
      gates += stage - last_stage;
      ++stage_reached[stage];
    }
    last_stage = stage;
  }

  void Report() {
    last_report = frame;
    std::printf(
        "frame %ld: runs %ld, troves ended %ld, gates passed %ld by random play and %ld by the "
        "solver, rss %.1f MiB, peak %.1f MiB\n",
        frame, runs, troves_ended, random_gates, solved_gates, ResidentMiB(), PeakMiB());
    if (frame == frames || stuck) {
      std::printf("reached:");
      for (int gate = 1; gate < kTroveStage; ++gate) {
        std::printf(" gate %d x%ld,", gate, stage_reached[gate]);
      }
      std::printf(" trove x%ld\n", stage_reached[kTroveStage]);
    }
    std::fflush(stdout);
  }

  static constexpr long kFirstReport = 1000;
  static constexpr int kTroveStage = 8;

  const long frames;
  talmeth::Rng rng;
  long frame = 0;
  long last_report = -1;
  long runs = 0;
  long troves_ended = 0;
  long random_gates = 0;
  long solved_gates = 0;
  long stage_reached[kTroveStage + 1] = {};
  int last_stage = -1;
  bool stuck = false;
  int stuck_gate = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: soak FRAMES [SEED]\n");
    return 2;
  }
  const long frames = std::strtol(argv[1], nullptr, 10);
  const std::uint32_t seed =
      argc == 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : kDefaultSeed;
  if (frames <= 0) {
    std::fprintf(stderr, "soak: FRAMES must be a positive number, not '%s'\n", argv[1]);
    return 2;
  }
  // Headless unless the caller chose otherwise: offscreen video with the
  // software renderer, which keeps memory flat, and a silent audio device.
  // Set in the environment, as hints would not outlive the first SDL_Quit.
  // Offscreen SDL would otherwise present the software renderer's pixels
  // through a GL context, which costs more than the drawing itself.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return Soak(frames, seed).Run();
}
