#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "framework/fatal.h"
#include "framework/window_watch.h"

namespace {

struct Watched {
  const WindowWatch* watch;
  Display* display;
  Window window;
  std::string title;
  bool gone;
  XErrorHandler previous_error_handler;
  XIOErrorHandler previous_connection_handler;
  Uint8 previous_wm_event_state;
};

// Xlib's error handlers are plain functions, one pair for the whole process.
std::optional<Watched> watched;

constexpr int kErrorTextSize = 160;

void window_gone() {
  if (watched->gone) {
    return;
  }
  watched->gone = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// An X error about a request that named the window as a window or a
// drawable, after another client destroyed it: SDL pumping its events, the
// GL driver presenting a frame, each a request already on its way when the
// window went. By itself the error says the window no longer exists.
bool about_gone_window(const XErrorEvent& error) {
  return error.resourceid == watched->window &&
         (error.error_code == BadWindow || error.error_code == BadDrawable);
}

// Takes the place of SDL's handler, which hands every error on to Xlib's
// default one: that prints several lines and exits with status 1, which made
// a window destroyed from outside look like a crash.
int on_error(Display* display, XErrorEvent* error) {
  if (about_gone_window(*error)) {
    window_gone();
    return 0;
  }
  char text[kErrorTextSize] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error, going on: %s (request %d.%d, resource 0x%lx)\n", text,
               static_cast<int>(error->request_code), static_cast<int>(error->minor_code),
               error->resourceid);
  return 0;
}

// Xlib exits as soon as this returns, and so must the game: nothing more can
// reach the display. Exiting without the usual clean-up, as that would only
// talk to the lost connection again.
[[noreturn]] int on_connection_lost(Display* display) {
  Fatal::report(watched->title, std::string("The connection to the display ") +
                                    DisplayString(display) + " was lost: the game cannot go on.");
  std::_Exit(1);
}

// The window destroyed while nothing is sent to it (hidden, between frames)
// makes no error; SDL reads the DestroyNotify but does not pass it on except
// as a window-system event.
int on_event(void*, SDL_Event* event) {
  if (event->type == SDL_SYSWMEVENT && watched && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x_event = event->syswm.msg->msg.x11.event;
    if (x_event.type == DestroyNotify && x_event.xdestroywindow.window == watched->window) {
      window_gone();
    }
  }
  return 1;
}

}  // namespace

WindowWatch::WindowWatch(SDL_Window* const window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  if (watched) {
    // A new window made before the old one goes: the old watch's handlers
    // serve the new one, and its end leaves them alone.
    watched->watch = this;
    watched->display = info.info.x11.display;
    watched->window = info.info.x11.window;
    watched->title = SDL_GetWindowTitle(window);
    watched->gone = false;
    return;
  }
  watched = Watched{this,
                    info.info.x11.display,
                    info.info.x11.window,
                    SDL_GetWindowTitle(window),
                    false,
                    XSetErrorHandler(on_error),
                    XSetIOErrorHandler(on_connection_lost),
                    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE)};
  SDL_AddEventWatch(on_event, nullptr);
}

WindowWatch::~WindowWatch() {
  if (!watched || watched->watch != this) {
    return;
  }
  // The errors of requests already sent still come here: those of tearing
  // down a window that another program destroyed name that window.
  XSync(watched->display, False);
  SDL_DelEventWatch(on_event, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, watched->previous_wm_event_state);
  XSetIOErrorHandler(watched->previous_connection_handler);
  XSetErrorHandler(watched->previous_error_handler);
  watched.reset();
}
