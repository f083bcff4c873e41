// Sends WM_PROTOCOLS / WM_DELETE_WINDOW to one X window: the close request a
// window manager sends when the player clicks the close button. Unlike killing
// the client, the program sees an ordinary quit and shuts down by itself.
//
//   talmeth-close WINDOW_ID      (decimal, or hexadecimal with 0x)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Xlib reports protocol errors, such as a window id that does not exist,
// through a callback; the only sensible answer here is to fail.
int ReportError(Display*, XErrorEvent* error) {
  std::fprintf(stderr, "talmeth-close: X error %d on the window\n",
               static_cast<int>(error->error_code));
  std::exit(1);
}

bool ParseWindow(const char* text, Window& window) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (end == text || *end != '\0' || value == 0) {
    return false;
  }
  window = static_cast<Window>(value);
  return true;
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
  Window window = 0;
  if (argc != 2 || !ParseWindow(argv[1], window)) {
    std::fprintf(stderr, "usage: talmeth-close WINDOW_ID\n");
    return 2;
  }
  const DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "talmeth-close: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ReportError);
  SendDeleteWindow(display.get(), window);
  return 0;
}
