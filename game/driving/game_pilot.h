#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "framework/game.h"
#include "game/driving/device_events.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/puzzle_screen.h"
#include "game/trove_screen.h"

namespace talmeth::driving {

// Drives the real game loop from outside, the way a keyboard does: keys go
// down and up as SDL events that Input::process drains in the next frame, and
// every frame is a Game::step on a clock the pilot keeps. It can also play the
// run like a player who knows each gate's way: reset the gate, then play the
// way's shifts one by one.
class GamePilot {
 public:
  enum class Plan { Acting, Waiting, Stuck };

  // ways[g] opens gate g from its start lock, as RunGenerator::ways does.
  GamePilot(Game& game, std::vector<LockPuzzle::Trail> ways, std::uint32_t now)
      : game(game), ways(std::move(ways)), now_(now) {}

  void Press(const SDL_Scancode key) {
    if (held.insert(key).second) {
      PushKey(key, true);
    }
  }

  void Release(const SDL_Scancode key) {
    if (held.erase(key) > 0) {
      PushKey(key, false);
    }
  }

  void Toggle(const SDL_Scancode key) {
    if (held.count(key) > 0) {
      Release(key);
    } else {
      Press(key);
    }
  }

  void ReleaseAll() {
    while (!held.empty()) {
      Release(*held.begin());
    }
  }

  // Down before the next frame, up right after it.
  void Tap(const SDL_Scancode key) {
    Press(key);
    tapped.push_back(key);
  }

  // One frame of the loop, elapsed_ms after the previous one; what
  // Game::step answered.
  bool Step(const std::uint32_t elapsed_ms) {
    now_ += elapsed_ms;
    const bool going_on = game.step(now_);
    for (const SDL_Scancode key : tapped) {
      Release(key);
    }
    tapped.clear();
    return going_on;
  }

  // Queues the solver's keys for the next frame. Stuck when the way of the
  // current gate has been played out and the lock is still closed.
  Plan PlanSolverFrame() {
    PuzzleScreen* const screen = puzzle();
    if (screen == nullptr) {
      // Any key leaves the title screen and ends the trove screen.
      Tap(SDL_SCANCODE_RETURN);
      return Plan::Acting;
    }
    if (screen->shifting() || screen->open()) {
      return Plan::Waiting;
    }
    if (screen->gate() != planned_gate) {
      planned_gate = screen->gate();
      steps = ways.at(static_cast<std::size_t>(planned_gate));
      next_step = 0;
      Tap(SDL_SCANCODE_TAB);
      return Plan::Acting;
    }
    SkipRestingSteps(screen->puzzle());
    if (next_step == steps.size()) {
      return Plan::Stuck;
    }
    PlanStep(screen->puzzle(), steps[next_step]);
    return Plan::Acting;
  }

  // Null unless the puzzle screen is current.
  PuzzleScreen* puzzle() const { return dynamic_cast<PuzzleScreen*>(game.screen()); }
  bool on_trove() const { return dynamic_cast<TroveScreen*>(game.screen()) != nullptr; }
  std::uint32_t now() const { return now_; }

 private:
  using Direction = LockPuzzle::Direction;

  static SDL_Scancode DirectionKey(const Direction d) {
    static constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,
                                             SDL_SCANCODE_RIGHT};
    return kKeys[static_cast<int>(d)];
  }

  // A shift of a line of one cell leaves the lock as it is; the screen would
  // refuse it with a bump.
  void SkipRestingSteps(const LockPuzzle& lock) {
    while (next_step < steps.size()) {
      const bool vertical = LockPuzzle::Vertical(steps[next_step].direction);
      if ((vertical ? lock.height() : lock.width()) > 1) {
        return;
      }
      ++next_step;
    }
  }

  // The cursor goes the short way round to the step's line, a key a frame;
  // once there, the shift button is held with the direction.
  void PlanStep(const LockPuzzle& lock, const LockPuzzle::Step& step) {
    const Move next = ByCursor(lock, Move::ShiftLine(step)).front();
    if (next.kind == Move::Kind::Cursor) {
      Tap(DirectionKey(next.direction));
      return;
    }
    Tap(SDL_SCANCODE_SPACE);
    Tap(DirectionKey(step.direction));
    ++next_step;
  }

  Game& game;
  const std::vector<LockPuzzle::Trail> ways;
  std::uint32_t now_;
  std::set<SDL_Scancode> held;
  std::vector<SDL_Scancode> tapped;
  int planned_gate = -1;
  LockPuzzle::Trail steps;
  std::size_t next_step = 0;
};

}  // namespace talmeth::driving
