#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/content_check.h"
#include "framework/frame_pacer.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/screen.h"
#include "framework/seen_clock.h"

// The framework's top object: owns the input, graphics, audio and current
// screen, and runs the frame loop.
class Game {
 public:
  struct Config {
    Graphics::Config graphics;
    Audio::Config audio;
    // The files of the content folder, looked over once when the window
    // opens; none when empty.
    std::vector<ContentCheck::File> content;
  };

  // Initialises SDL and the input; opens no window yet.
  explicit Game(const Config& config);
  Game(const std::string& title, int width, int height);
  // Releases the audio, the graphics and the screen, then shuts SDL down.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // False when SDL could not be initialised (already reported).
  bool ready() const;

  void bind_key(SDL_Scancode key, Input::Button button);
  void bind_pad(SDL_GameControllerButton pad_button, Input::Button button);
  void bind_axis(int axis, Input::Button negative, Input::Button positive);

  // Runs frames until a quit request or until a screen names no successor.
  // False when the window could not be opened (already reported). In a
  // browser the page drives the frames and this does not return.
  bool loop(std::unique_ptr<Screen> first);
  // Opens the graphics and audio and makes first current. False when the
  // window could not be opened. Without a content folder at all the player
  // is told so and no screen is made current: the loop ends at once.
  bool start(std::unique_ptr<Screen> first);
  // One frame at SDL's clock, at the display's pace even when presenting does
  // not wait for it; while the window is minimised or hidden, a sleep until
  // the next event or a short timeout instead. False when the loop is over.
  // The desktop loop's frame; a browser paces its frames itself.
  bool step();
  // One frame at the given tick, for tests and tools that keep their own time:
  // never waits. The screen is updated but not drawn while the window is
  // minimised or hidden, and is given only the time the window was seen,
  // told by SDL's window events on SDL's clock.
  bool step(std::uint32_t now);
  void set_screen(std::unique_ptr<Screen> screen);

  Input& input();
  Graphics* graphics() const;
  Audio* audio() const;
  Screen* screen() const;
  // The loop waits out the display's refresh periods itself, as presenting
  // does not.
  bool pacing() const;
  // Whether the mouse pointer is shown over the window: while the mouse is
  // in use, not in full screen, and not kPointerIdleMs after it last moved.
  bool pointer_shown() const;
  static constexpr std::uint32_t kPointerIdleMs = 2000;

  // Milliseconds from last to now on SDL's 32-bit tick counter, correct
  // across its wrap.
  static std::uint32_t elapsed_ms(std::uint32_t last, std::uint32_t now);

 private:
  void init();
  bool window_seen() const;
  void pace();
  bool content_found() const;
  void tell_of_damaged_content() const;
  void show_pointer(std::uint32_t now);
  static int watch_window(void* game, SDL_Event* event);

  Config config;
  Input input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<Audio> audio_;
  SeenClock clock;
  std::string music_track;
  FramePacer pacer{0};
  bool presented = false;
  bool sdl_ready = false;
  std::uint32_t last_mouse_motion = 0;
  bool pointer_shown_ = true;
  bool was_full_screen = false;
};
