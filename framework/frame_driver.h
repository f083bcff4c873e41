#pragma once

#include <functional>

// How the frame loop is driven: runs frame until it answers false. A desktop
// program can block in a loop of its own; a browser page cannot, so there the
// page's animation timer makes each call and this never returns.
void drive_frames(std::function<bool()> frame);

// Whether drive_frames itself holds the frames to the display's pace and
// stops calling while nobody can see the page, as a browser's animation timer
// does. Where it does not, each frame waits for the display and sleeps while
// the window is hidden; where it does, such a wait would only block the page.
bool frames_paced_by_driver();
