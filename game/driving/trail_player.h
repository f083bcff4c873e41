#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/screen.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/puzzle_screen.h"

namespace talmeth::driving {

// One frame of the screen, elapsed_ms long, with these buttons going down
// during it and let go before the next; what update answered.
inline bool TapButtons(Screen& screen, Input& input, Audio& audio,
                       const std::vector<Input::Button>& buttons, const unsigned int elapsed_ms) {
  input.process();
  for (const Input::Button button : buttons) {
    input.press(button);
  }
  const bool going_on = screen.update(input, audio, elapsed_ms);
  for (const Input::Button button : buttons) {
    input.release(button);
  }
  return going_on;
}

// Plays a puzzle screen through its controls alone, as a player at the
// keyboard would: every step taps buttons (pressed in one frame, let go before
// the next) and hands the screen one frame of time.
class TrailPlayer {
 public:
  using Button = Input::Button;
  using Direction = LockPuzzle::Direction;

  static constexpr unsigned int kFrameMs = 16;

  TrailPlayer(PuzzleScreen& screen, Input& input, Audio& audio, unsigned int frame_ms = kFrameMs)
      : screen(screen), input(input), audio(audio), frame_ms(frame_ms) {}

  // One step of the game loop with these buttons going down during it; what
  // update answered.
  bool Tap(std::initializer_list<Button> buttons) {
    return TapButtons(screen, input, audio, buttons, frame_ms);
  }

  // Moves the cursor onto the step's line, then shifts it with A held, and
  // lets the shift finish. False, with a reason in error(), when the screen
  // does not follow.
  // A step on a lock that is already open, or one that shifts a line of one
  // cell (the generator keeps such shifts, as they leave the lock at rest),
  // changes nothing and is passed over.
  bool Play(const LockPuzzle::Step& step) {
    const LockPuzzle& lock = screen.puzzle();
    if (screen.open() ||
        (LockPuzzle::Vertical(step.direction) ? lock.height() : lock.width()) == 1) {
      return true;
    }
    if (!MoveCursorTo(step)) {
      return false;
    }
    Tap({Button::A, DirectionButton(step.direction)});
    if (!screen.shifting()) {
      return Fail("no shift started for step " + Describe(step));
    }
    for (int frame = 0; screen.shifting(); ++frame) {
      if (frame > kMaxFrames) {
        return Fail("shift never finished");
      }
      Tap({});
    }
    return true;
  }

  // Idle frames until the lock has come to rest: no shift running, no glyph
  // of a cascade still leaving.
  bool Settle() {
    for (int frame = 0; !screen.at_rest(); ++frame) {
      if (frame > kMaxFrames) {
        return Fail("the lock never came to rest");
      }
      Tap({});
    }
    return true;
  }

  bool PlayAll(const LockPuzzle::Trail& steps) {
    for (const LockPuzzle::Step& step : steps) {
      if (!Play(step)) {
        return false;
      }
    }
    return true;
  }

  // Idle frames until the screen loads another gate or the run is over.
  bool WaitForNextGate() {
    const int gate = screen.gate();
    for (int frame = 0; frame <= kMaxFrames; ++frame) {
      const bool going_on = Tap({});
      if (!going_on || screen.gate() != gate) {
        return true;
      }
    }
    return Fail("gate " + std::to_string(gate) + " was never passed");
  }

  // Plays the steps, then waits while the open lock is swept away.
  bool OpenGate(const LockPuzzle::Trail& steps) {
    if (!PlayAll(steps)) {
      return false;
    }
    if (!screen.open()) {
      return Fail("the steps leave gate " + std::to_string(screen.gate()) + " closed at " +
                  screen.puzzle().ToString());
    }
    return WaitForNextGate();
  }

  const std::string& error() const { return error_; }

 private:
  static constexpr int kMaxFrames = 10000;

  static Button DirectionButton(Direction d) {
    static constexpr Button kButtons[] = {Button::Up, Button::Down, Button::Left, Button::Right};
    return kButtons[static_cast<int>(d)];
  }

  static std::string Describe(const LockPuzzle::Step& step) {
    return ToString(Move::ShiftLine(step));
  }

  // A column shift needs the cursor's column on the line, a row shift its row;
  // the cursor takes the short way round.
  bool MoveCursorTo(const LockPuzzle::Step& step) {
    const bool vertical = LockPuzzle::Vertical(step.direction);
    const int size = vertical ? screen.puzzle().width() : screen.puzzle().height();
    if (step.index < 0 || step.index >= size) {
      return Fail("step " + Describe(step) + " lies outside the lock " +
                  screen.puzzle().ToString());
    }
    for (int frame = 0; frame <= size; ++frame) {
      const Move next = ByCursor(screen.puzzle(), Move::ShiftLine(step)).front();
      if (next.kind != Move::Kind::Cursor) {
        return true;
      }
      Tap({DirectionButton(next.direction)});
    }
    return Fail("cursor never reached " + Describe(step));
  }

  bool Fail(const std::string& reason) {
    error_ = reason;
    return false;
  }

  PuzzleScreen& screen;
  Input& input;
  Audio& audio;
  unsigned int frame_ms;
  std::string error_;
};

}  // namespace talmeth::driving
