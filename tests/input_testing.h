#pragma once

#include <SDL.h>

#include <vector>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/screen.h"

namespace talmeth::testing {

// Queues a key going down or up, as the keyboard sends it, for the next
// Input::process; repeat marks the copies a held key sends. Whether SDL
// queued it.
inline bool PushKey(const SDL_Scancode key, const bool down, const bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = key;
  return SDL_PushEvent(&event) == 1;
}

// Queues the request to quit that closing the window sends. Whether SDL
// queued it.
inline bool PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return SDL_PushEvent(&event) == 1;
}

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

}  // namespace talmeth::testing
