#pragma once

// The events a keyboard, a mouse and a touch screen send, queued for the
// next Input::process as SDL queues them from the devices.

#include <SDL.h>

namespace talmeth::driving {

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

// Queues the left mouse button going down or up at (x, y) of the window, or,
// with `touch`, the mouse event that SDL makes of a touch.
inline bool PushMouseButton(const bool down, const int x, const int y, const bool touch = false,
                            const Uint32 window = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window;
  event.button.which = touch ? SDL_TOUCH_MOUSEID : 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return SDL_PushEvent(&event) == 1;
}

inline bool PushMouseMotion(const int x, const int y, const Uint32 window = 0,
                            const bool touch = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.which = touch ? SDL_TOUCH_MOUSEID : 0;
  event.motion.x = x;
  event.motion.y = y;
  return SDL_PushEvent(&event) == 1;
}

// Queues a finger's event of the given type (SDL_FINGERDOWN, SDL_FINGERUP,
// SDL_FINGERMOTION) at a fraction (x, y) of the screen, or, with `mouse`,
// the touch event that SDL makes of the mouse.
inline bool PushFinger(const Uint32 type, const SDL_FingerID finger, const float x, const float y,
                       const bool mouse = false) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = mouse ? SDL_MOUSE_TOUCHID : 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return SDL_PushEvent(&event) == 1;
}

// Queues the request to quit that closing the window sends. Whether SDL
// queued it.
inline bool PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return SDL_PushEvent(&event) == 1;
}

}  // namespace talmeth::driving
