#pragma once

#include "game/controls.h"

class Graphics;
class SpriteMap;
class Text;

namespace talmeth {

// What the board tells a player who needs to know how to play.

// The first gate teaches: the controls beside the lock, and the rule of
// clearing.
void DrawFirstGateHelp(Graphics& graphics, const Text& text, const SpriteMap& messages,
                       const Controls& controls);

// Where a lost player looks, beside NO WAY ON: the keys that help, over the
// lock's upper rows where a tall lock reaches them.
void DrawStuckHelp(Graphics& graphics, const Text& text, const Controls& controls, int lock_height);

}  // namespace talmeth
