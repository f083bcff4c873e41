#include <emscripten.h>

#include <cstdio>

#include "framework/alert.h"

namespace {

// clang-format off
EM_JS(void, page_show_alert, (const char* title, const char* message), {
  if (Module.showAlert) {
    Module.showAlert(UTF8ToString(title), UTF8ToString(message));
  }
});
// clang-format on

}  // namespace

// A page's own message boxes stop it until answered, and a phone shows
// nothing of standard error: the page shows the warning in a line over the
// game, which plays on under it.
namespace Alert {

void show(SDL_Window*, const std::string& title, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  page_show_alert(title.c_str(), message.c_str());
}

}  // namespace Alert
