/*
 * Blocks the caller in a plain loop; any waiting happens inside frame.
 */
#include "framework/frame_driver.h"

void drive_frames(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool frames_paced_by_driver() { return false; }
