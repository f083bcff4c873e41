#include "framework/game.h"

#include <cstdio>
#include <string>
#include <utility>

#include "framework/alert.h"
#include "framework/content_folder.h"
#include "framework/fatal.h"
#include "framework/frame_driver.h"

namespace {

struct Subsystem {
  Uint32 flag;
  const char* name;
  bool needed;
};

// Everything SDL offers, in SDL's own order. Without a window or events there
// is no game; without sound it plays silently, without controllers on the
// keyboard, and the ticks and delays it uses work without the timer.
constexpr Subsystem kSubsystems[] = {
    {SDL_INIT_TIMER, "timer", false},
    {SDL_INIT_EVENTS, "events", true},
    {SDL_INIT_VIDEO, "video", true},
    {SDL_INIT_AUDIO, "audio", false},
    {SDL_INIT_JOYSTICK, "joysticks", false},
    {SDL_INIT_HAPTIC, "haptics", false},
    {SDL_INIT_GAMECONTROLLER, "game controllers", false},
    {SDL_INIT_SENSOR, "sensors", false},
};

// Nothing drawn in a window that is minimised or hidden can be seen.
constexpr Uint32 kUnseenWindow = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
// How long the loop of an unseen window sleeps waiting for events; its
// screen's time stands still meanwhile.
constexpr int kUnseenWaitMs = 50;

// The refresh rate of the display the window is on, 0 when it does not say.
int display_refresh_hz(SDL_Window* const window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
    return 0;
  }
  return mode.refresh_rate;
}

double now_ms() {
  constexpr double kMillisPerSecond = 1000.0;
  return kMillisPerSecond * static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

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
bool init_sdl(const std::string& title) {
  for (const Subsystem& subsystem : kSubsystems) {
    if (SDL_InitSubSystem(subsystem.flag) == 0) {
      if (subsystem.flag == SDL_INIT_VIDEO && !video_is_visible()) {
        Fatal::report(title, "Unable to initialise SDL's video: no display found to show the game");
        return false;
      }
      continue;
    }
    if (subsystem.needed) {
      Fatal::report(title, std::string("Unable to initialise SDL's ") + subsystem.name + ": " +
                               SDL_GetError());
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
  SDL_DelEventWatch(watch_window, this);
  // Members would go in the reverse order of their declaration, after this
  // body has already shut SDL down underneath them.
  audio_.reset();
  graphics_.reset();
  screen_.reset();
  SDL_Quit();
}

void Game::init() {
  if (!init_sdl(config.graphics.title)) {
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
  if (frames_paced_by_driver()) {
    drive_frames([this] { return step(SDL_GetTicks()); });
  } else {
    drive_frames([this] { return step(); });
  }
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
  if (!content_found()) {
    return true;
  }
  audio_ = std::make_unique<Audio>(config.audio);
  pacer = FramePacer(display_refresh_hz(graphics_->window()));
  // The new mixer plays nothing yet, whatever the previous one was playing.
  music_track.clear();
  input_.set_pointer_area(graphics_->width(), graphics_->height());
  const std::uint32_t now = SDL_GetTicks();
  clock = SeenClock(now);
  // A second start must not watch twice.
  SDL_DelEventWatch(watch_window, this);
  SDL_AddEventWatch(watch_window, this);
  last_mouse_motion = now;
  // The mixer is open by now, if it can be, so that it reads the music.
  tell_of_damaged_content();
  set_screen(std::move(first));
  return true;
}

// Without its content folder the game could only show a black window. Its
// lines on standard error are not where a player looks, least of all on
// Windows, where a game started from a zip that was opened but not extracted
// finds nothing beside it: a box says so, and once it is answered the game
// ends.
bool Game::content_found() const {
  const ContentFolder::Search content = ContentFolder::search();
  if (!content.found) {
    Alert::show(graphics_->window(), config.graphics.title + ": content missing",
                ContentFolder::missing(content));
  }
  return content.found;
}

// A missing or damaged file leaves a hole where it is drawn, or a silence,
// and the game plays on around it; the player hears of every such file at
// once, before playing.
void Game::tell_of_damaged_content() const {
  const std::string folder = ContentFolder::find();
  const std::vector<ContentCheck::Problem> problems = ContentCheck::run(folder, config.content);
  if (!problems.empty()) {
    Alert::show(graphics_->window(), config.graphics.title + ": content damaged",
                ContentCheck::message(problems, ContentFolder::shown(folder)));
  }
}

bool Game::step() {
  if (graphics_ && !window_seen()) {
    // Left in the queue for the step to read.
    SDL_WaitEventTimeout(nullptr, kUnseenWaitMs);
  }
  const bool going = step(SDL_GetTicks());
  if (presented) {
    pace();
  } else {
    pacer.restart();
  }
  return going;
}

void Game::pace() {
  pacer.set_refresh_hz(display_refresh_hz(graphics_->window()));
  const double wait = pacer.presented(now_ms());
  if (wait >= 1) {
    SDL_Delay(static_cast<Uint32>(wait));
  }
}

bool Game::window_seen() const {
  return (SDL_GetWindowFlags(graphics_->window()) & kUnseenWindow) == 0;
}

bool Game::step(std::uint32_t now) {
  presented = false;
  if (!screen_ || !graphics_ || !audio_) {
    return false;
  }
  if (!input_.process()) {
    return false;
  }
  const std::uint32_t elapsed = clock.elapsed(now);
  audio_->update();
  if (input_.pressed(Input::Button::FullScreen)) {
    graphics_->toggle_fullscreen();
  }
  show_pointer(now);
  screen_->count_frame(elapsed);
  if (screen_->update(input_, *audio_, elapsed)) {
    if (window_seen()) {
      graphics_->clear();
      screen_->draw(*graphics_);
      graphics_->flip();
      presented = true;
    }
  } else {
    set_screen(screen_->next_screen());
  }
  return screen_ != nullptr;
}

// Told as SDL queues each event, with the tick it was queued at: a page in a
// background tab runs no frames until it is back, and only the events'
// ticks say how long it was away. SDL has set the window's flags by then.
int Game::watch_window(void* game, SDL_Event* event) {
  Game& self = *static_cast<Game*>(game);
  if (event->type == SDL_WINDOWEVENT && self.graphics_ &&
      event->window.windowID == SDL_GetWindowID(self.graphics_->window())) {
    self.clock.set_seen(self.window_seen(), event->window.timestamp);
  }
  return 0;
}

// A pointer standing over the picture hides once the player has left the
// mouse alone, and at once on going full screen; any motion brings it back.
void Game::show_pointer(std::uint32_t now) {
  const bool full_screen =
      (SDL_GetWindowFlags(graphics_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (input_.mouse_moved()) {
    last_mouse_motion = now;
  } else if (full_screen && !was_full_screen) {
    last_mouse_motion = now - kPointerIdleMs;
  }
  was_full_screen = full_screen;
  const bool shown = elapsed_ms(last_mouse_motion, now) < kPointerIdleMs;
  if (shown != pointer_shown_) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown_ = shown;
  }
}

bool Game::pointer_shown() const { return pointer_shown_; }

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

bool Game::pacing() const { return pacer.pacing(); }

std::uint32_t Game::elapsed_ms(std::uint32_t last, std::uint32_t now) { return now - last; }
