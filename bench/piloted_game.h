#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "framework/game.h"
#include "game/configuration.h"
#include "game/driving/game_pilot.h"
#include "game/model/run_generator.h"
#include "game/title_screen.h"

// The game as it starts, on the run of a fixed seed, at its title screen, with
// a pilot that knows each gate's way.
class PilotedGame {
 public:
  // Long frames end every shift and every sweep step at once.
  static constexpr std::uint32_t kLongFrameMs = 1000;

  explicit PilotedGame(const std::uint32_t seed) : game(talmeth::Configuration()), run(seed) {
    run.Generate();
    if (game.ready() && game.start(std::make_unique<talmeth::TitleScreen>(run))) {
      pilot_.emplace(game, run.ways, SDL_GetTicks());
    }
  }

  // The seed in argv[index], or a fixed one.
  static std::uint32_t Seed(const int argc, char* argv[], const int index) {
    constexpr std::uint32_t kDefaultSeed = 12345;
    return argc > index ? static_cast<std::uint32_t>(std::strtoul(argv[index], nullptr, 10))
                        : kDefaultSeed;
  }

  // False when the window could not be opened.
  bool ready() const { return pilot_.has_value(); }
  talmeth::driving::GamePilot& pilot() { return *pilot_; }

 private:
  Game game;
  talmeth::RunGenerator run;
  std::optional<talmeth::driving::GamePilot> pilot_;
};
