#pragma once

#include <functional>

// How the frame loop is driven: runs frame until it answers false. A desktop
// program can block in a loop of its own; a browser page cannot, so there the
// page's animation timer makes each call and this never returns.
void drive_frames(std::function<bool()> frame);
