/*
 * Puts the question to the page's matchMedia through inline JavaScript on each call; a browser
 * lacking matchMedia counts as not asking.
 */
#include <emscripten.h>

#include "framework/motion.h"

namespace {

// clang-format off
EM_JS(int, page_reduces_motion, (), {
  return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                            : 0;
});
// clang-format on

}  // namespace

namespace Motion {

bool Reduced() { return page_reduces_motion() != 0; }

}  // namespace Motion
