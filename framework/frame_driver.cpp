#include "framework/frame_driver.h"

void drive_frames(std::function<bool()> frame) {
  while (frame()) {
  }
}
