#include <emscripten.h>

#include "framework/announcer.h"

namespace {

// clang-format off
EM_JS(void, page_announce, (const char* text), {
  if (Module.announce) {
    Module.announce(UTF8ToString(text));
  }
});
// clang-format on

}  // namespace

namespace Announcer {

void Say(const std::string& text) { page_announce(text.c_str()); }

}  // namespace Announcer
