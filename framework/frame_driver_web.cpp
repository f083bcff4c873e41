#include <emscripten.h>

#include "framework/frame_driver.h"

namespace {

// The page learns that the game is over, to offer another; without its hook
// nothing happens.
// clang-format off
EM_JS(void, page_frames_ended, (), {
  if (Module.onFramesEnded) Module.onFramesEnded();
});
// clang-format on

void run_frame(void* frame) {
  if (!(*static_cast<std::function<bool()>*>(frame))()) {
    // The last frame stays on the page; nothing is left to call.
    emscripten_cancel_main_loop();
    page_frames_ended();
  }
}

}  // namespace

void drive_frames(std::function<bool()> frame) {
  // A rate of 0 follows the browser's animation frames, as vsync does on the
  // desktop. Simulating an endless loop leaves this call without returning,
  // so the caller's objects, frame among them, stay alive for every frame.
  emscripten_set_main_loop_arg(run_frame, &frame, 0, 1);
}

bool frames_paced_by_driver() { return true; }
