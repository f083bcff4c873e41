#pragma once

class Graphics;
class SpriteMap;

namespace talmeth {

// The column of gates left of the lock: the emblem of every gate reached so
// far, the first at the bottom, and a pointer at the gate in play.
void DrawProgressColumn(Graphics& graphics, const SpriteMap& glyphs, int gate, int gate_count);

}  // namespace talmeth
