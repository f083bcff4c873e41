#include "framework/game.h"

#include <cstdio>
#include <utility>

#include "framework/frame_driver.h"

namespace {

struct Subsystem {
  Uint32 flag;
  const char* name;
  bool needed;
};

// Everything SDL offers, in SDL's own order. Without sound the game still
// plays; without any of the others it cannot.
constexpr Subsystem kSubsystems[] = {
    {SDL_INIT_TIMER, "timer", true},
    {SDL_INIT_EVENTS, "events", true},
    {SDL_INIT_VIDEO, "video", true},
    {SDL_INIT_AUDIO, "audio", false},
    {SDL_INIT_JOYSTICK, "joysticks", true},
    {SDL_INIT_HAPTIC, "haptics", true},
    {SDL_INIT_GAMECONTROLLER, "game controllers", true},
    {SDL_INIT_SENSOR, "sensors", true},
};

// Without a display SDL quietly falls back to drawing off screen, and the game
// would run on where nobody can see or close it. Drawing off screen is only
// for whoever asks for it by name.
bool video_is_visible() {
  const char* const driver = SDL_GetCurrentVideoDriver();
  const bool off_screen = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                SDL_strcmp(driver, "dummy") == 0);
  const char* const requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !off_screen || (requested != nullptr && *requested != '\0');
}

// Reports the first needed subsystem that fails, by name.
bool init_sdl() {
  for (const Subsystem& subsystem : kSubsystems) {
    if (SDL_InitSubSystem(subsystem.flag) == 0) {
      if (subsystem.flag == SDL_INIT_VIDEO && !video_is_visible()) {
        std::fprintf(stderr,
                     "Unable to initialise SDL's video: no display found to show the game\n");
        return false;
      }
      continue;
    }
    if (subsystem.needed) {
      std::fprintf(stderr, "Unable to initialise SDL's %s: %s\n", subsystem.name, SDL_GetError());
      return false;
    }
    std::fprintf(stderr, "Unable to initialise SDL's %s, going on without it: %s\n", subsystem.name,
                 SDL_GetError());
  }
  return true;
}

Game::Config titled_config(const std::string& title, int width, int height) {
  Game::Config config;
  config.graphics.title = title;
  config.graphics.width = width;
  config.graphics.height = height;
  return config;
}

}  // namespace

Game::Game(const Config& config) : config(config) { init(); }

Game::Game(const std::string& title, int width, int height)
    : Game(titled_config(title, width, height)) {}

Game::~Game() {
  // Members would go in the reverse order of their declaration, after this
  // body has already shut SDL down underneath them.
  audio_.reset();
  graphics_.reset();
  screen_.reset();
  SDL_Quit();
}

void Game::init() {
  if (!init_sdl()) {
    return;
  }
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  input_.init();
  sdl_ready = true;
}

bool Game::ready() const { return sdl_ready; }

void Game::bind_key(SDL_Scancode key, Input::Button button) { input_.bind_key(key, button); }

void Game::bind_pad(SDL_GameControllerButton pad_button, Input::Button button) {
  input_.bind_pad(pad_button, button);
}

void Game::bind_axis(int axis, Input::Button negative, Input::Button positive) {
  input_.bind_axis(axis, negative, positive);
}

bool Game::loop(std::unique_ptr<Screen> first) {
  if (!start(std::move(first))) {
    return false;
  }
  drive_frames([this] { return step(); });
  return true;
}

bool Game::start(std::unique_ptr<Screen> first) {
  if (!sdl_ready) {
    return false;
  }
  graphics_ = std::make_unique<Graphics>(config.graphics);
  if (!graphics_->ready()) {
    return false;
  }
  audio_ = std::make_unique<Audio>(config.audio);
  // The new mixer plays nothing yet, whatever the previous one was playing.
  music_track.clear();
  last_tick = SDL_GetTicks();
  set_screen(std::move(first));
  return true;
}

bool Game::step() { return step(SDL_GetTicks()); }

bool Game::step(std::uint32_t now) {
  if (!screen_ || !graphics_ || !audio_) {
    return false;
  }
  if (!input_.process()) {
    return false;
  }
  const std::uint32_t elapsed = elapsed_ms(last_tick, now);
  if (input_.pressed(Input::Button::FullScreen)) {
    graphics_->toggle_fullscreen();
  }
  screen_->count_frame(elapsed);
  if (screen_->update(input_, *audio_, elapsed)) {
    graphics_->clear();
    screen_->draw(*graphics_);
    graphics_->flip();
  } else {
    set_screen(screen_->next_screen());
  }
  last_tick = now;
  return screen_ != nullptr;
}

void Game::set_screen(std::unique_ptr<Screen> screen) {
  screen_ = std::move(screen);
  if (!screen_) {
    return;
  }
  const std::string track = screen_->get_music_track();
  if (audio_) {
    if (track.empty()) {
      // Forgetting the track lets a later screen with the same one start it
      // again instead of leaving the music faded out.
      audio_->stop_music();
      music_track.clear();
    } else if (track != music_track) {
      music_track = track;
      audio_->play_music(track, true);
    }
  }
  if (graphics_) {
    screen_->loader(*graphics_);
  }
}

Input& Game::input() { return input_; }

Graphics* Game::graphics() const { return graphics_.get(); }

Audio* Game::audio() const { return audio_.get(); }

Screen* Game::screen() const { return screen_.get(); }

std::uint32_t Game::elapsed_ms(std::uint32_t last, std::uint32_t now) { return now - last; }
