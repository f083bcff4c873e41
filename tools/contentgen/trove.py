"""trove.png: the vault behind the last gate, its chest open."""

import random

from .glyphs import GATE_ORDER, GLYPH_MASKS, glyph_cell, make_glyphs, shade_mask
from .palette import Canvas, bayer_level
from .scenery import CELL, HEIGHT, WIDTH, big_text, canvas_name, glow, shade_stone


def vault_wall(canvas, bottom):
    """Stone courses one shade darker than the gate's, so the gold stands out."""
    wall = {(x, y) for x in range(WIDTH) for y in range(bottom + 1)}
    shade_stone(canvas, wall, seed=31)
    darker = {"haze": "mist", "mist": "slate", "slate": "dusk", "dusk": "night", "night": "ink"}
    for x, y in wall:
        canvas.put(x, y, darker[canvas_name(canvas, x, y)])


def light_rays(canvas, top, bottom, centre_x):
    """Warm light falling on the chest, dithered over whatever lies behind."""
    for y in range(top, bottom + 1):
        spread = 18 + (y - top) * 0.45
        for x in range(int(centre_x - spread), int(centre_x + spread) + 1):
            edge = 1 - abs(x - centre_x) / spread
            level = edge * 0.35 * (1 - (y - top) / (bottom - top) * 0.5)
            if bayer_level(x, y) < level:
                canvas.put(x, y, "gold" if level > 0.22 else "bronze")


def frieze(canvas, glyph_sheet, y):
    """The eight gate emblems, all won, in a brass band along the wall."""
    canvas.rect(0, y - 4, WIDTH - 1, y + CELL + 3, "bronze_d")
    canvas.hline(0, WIDTH - 1, y - 3, "gold")
    canvas.hline(0, WIDTH - 1, y + CELL + 2, "bronze")
    canvas.rect(0, y - 2, WIDTH - 1, y + CELL + 1, "ink")
    step = 28
    left = 128 - step * 4 + (step - CELL) // 2
    for gate in range(len(GATE_ORDER)):
        canvas.paste(glyph_cell(glyph_sheet, 8 + gate), left + gate * step, y)


def floor(canvas, top, seed):
    canvas.vgradient(0, top, WIDTH - 1, HEIGHT - 1, ["slate", "dusk", "night", "ink"])
    for y in range(top, HEIGHT, 9):
        canvas.hline(0, WIDTH - 1, y, "night")
    rng = random.Random(seed)
    for _ in range(26):
        coin(canvas, rng.randrange(40, WIDTH - 40), rng.randrange(top + 4, 186), rng)


def coin(canvas, x, y, rng):
    canvas.hline(x - 1, x + 1, y, "gold")
    canvas.put(x - 1, y, "gold_l")
    canvas.hline(x - 1, x + 1, y + 1, rng.choice(("bronze", "gold")))


def chest(canvas, x0, y0, x1, y1, seed):
    lid_top = y0 - 22
    for y in range(lid_top, y0):
        inset = (y0 - y) // 5
        canvas.hline(x0 + inset, x1 - inset, y, "bronze_d" if y > lid_top + 2 else "gold")
    canvas.frame(x0 + 4, lid_top + 3, x1 - 4, y0 - 1, "bronze")
    treasure_heap(canvas, x0, x1, y0, seed)
    canvas.rect(x0, y0, x1, y1, "bronze")
    for y in range(y0 + 3, y1, 4):
        canvas.hline(x0 + 1, x1 - 1, y, "bronze_d")
    canvas.frame(x0, y0, x1, y1, "bronze_d")
    canvas.rect(x0, y0, x1, y0 + 2, "gold")
    canvas.hline(x0, x1, y0, "gold_l")
    for strap in (x0 + 8, x1 - 11):
        canvas.rect(strap, y0, strap + 3, y1, "gold")
        canvas.vline(strap, y0, y1, "gold_l")
        canvas.vline(strap + 3, y0, y1, "bronze_d")
    middle = (x0 + x1) // 2
    canvas.rect(middle - 5, y0 + 5, middle + 5, y0 + 17, "gold")
    canvas.frame(middle - 5, y0 + 5, middle + 5, y0 + 17, "bronze_d")
    canvas.hline(middle - 4, middle + 4, y0 + 6, "yellow_l")
    canvas.rect(middle - 1, y0 + 9, middle + 1, y0 + 11, "ink")
    canvas.vline(middle, y0 + 12, y0 + 14, "ink")


def treasure_heap(canvas, x0, x1, rim, seed):
    """Coins heaped over the rim of the chest, with the six glyph gems on top."""
    rng = random.Random(seed)
    middle = (x0 + x1) / 2
    half = (x1 - x0) / 2
    for x in range(x0 + 2, x1 - 1):
        height = 14 * (1 - ((x - middle) / half) ** 2) + rng.uniform(0, 2)
        for y in range(int(rim - height), rim + 1):
            canvas.put(x, y, rng.choice(("gold", "gold", "gold_l", "yellow", "bronze")))
        canvas.put(x, int(rim - height), "yellow_l")
    for number, (dx, dy) in zip(
        sorted(GLYPH_MASKS), ((-30, -8), (-16, -13), (-2, -16), (12, -14), (24, -9), (34, -4))
    ):
        hue, mask = GLYPH_MASKS[number]
        small = [row[::2] for row in mask[::2]]
        shade_mask(canvas, int(middle + dx) - 3, rim + dy - 3, small, hue)


def make_trove(fonts):
    canvas = Canvas(WIDTH, HEIGHT)
    floor_top = 150
    vault_wall(canvas, floor_top - 1)
    glyph_sheet = make_glyphs()
    frieze(canvas, glyph_sheet, 52)
    floor(canvas, floor_top, seed=41)
    glow(canvas, 128, 128, 70)
    light_rays(canvas, 76, 170, 128)
    chest(canvas, 92, 132, 163, 168, seed=43)
    for number, x, y in ((3, 64, 160), (5, 178, 164), (6, 196, 154), (1, 46, 170)):
        hue, mask = GLYPH_MASKS[number]
        shade_mask(canvas, x, y, mask, hue)
    big_text(
        canvas, fonts["magnetic"], "THE TROVE", 128, 6, 2, ["yellow_l", "gold_l", "gold", "bronze"]
    )
    fonts["text"].draw(canvas, "Every gate stands open", 128, 188, "center")
    return canvas
