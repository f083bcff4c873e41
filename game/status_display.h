#pragma once

#include "game/controls.h"
#include "game/shown_hint.h"

class Graphics;
class SpriteMap;
class Text;

namespace talmeth {

// What the status display under the lock tells.
struct Status {
  // UNLOCKED: the lock is seen open.
  bool open_shown = false;
  // NO WAY ON: the lock is stuck and has come to rest so.
  bool stuck_shown = false;
  // The lock in play has reached the key, seen or not yet.
  bool lock_open = false;
};

// The display's message, or in words what the hint says while it thinks,
// how far its way goes or that it points back; under it, on the floor, the
// control that takes the hint's way back, worded as the help names it.
void DrawStatus(Graphics& graphics, const SpriteMap& messages, const Text& text,
                const Status& status, const ShownHint& hint, const Controls& controls);

}  // namespace talmeth
