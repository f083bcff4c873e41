"""The three full-screen pictures: title.png, terminal.png and trove.png."""

import math
import random

from .palette import BAYER, PALETTE, Canvas
from .sprites import GLYPH_MASKS, GATE_ORDER, glyph_cell, make_glyphs, shade_mask

WIDTH = 256
HEIGHT = 224
CELL = 16

# Where the puzzle screen draws, in logical pixels.
LOCK_LEFT = 64
LOCK_BOTTOM_ROW_Y = 160
LOCK_SIZE = 8
KEY_LEFT = 208
KEY_COLUMNS = 3
KEY_ROWS = 4
EMBLEM = (120, 32)
NAME_CENTRE_X = 128
NAME_TOP = 16
MESSAGE = (96, 192, 64, 8)


def brass_frame(canvas, x0, y0, x1, y1):
    """A two-pixel brass rim lit from the upper left, with a dark outer line."""
    canvas.frame(x0, y0, x1, y1, "bronze_d")
    canvas.hline(x0 + 1, x1 - 1, y0 + 1, "gold_l")
    canvas.vline(x0 + 1, y0 + 1, y1 - 1, "gold")
    canvas.hline(x0 + 1, x1 - 1, y1 - 1, "bronze")
    canvas.vline(x1 - 1, y0 + 2, y1 - 1, "bronze")
    canvas.frame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, "bronze_d")


def glass(canvas, x0, y0, x1, y1, low="ink", high="night"):
    """A dark screen with faint scan lines."""
    for y in range(y0, y1 + 1):
        canvas.hline(x0, x1, y, high if y % 2 else low)


def rivet(canvas, x, y):
    canvas.put(x, y, "haze")
    canvas.put(x + 1, y, "mist")
    canvas.put(x, y + 1, "mist")
    canvas.put(x + 1, y + 1, "night")


def socket(canvas, x0, y0):
    """An empty place for a tile: a recess the size of a tile's plate."""
    canvas.bevel(x0 + 1, y0 + 1, x0 + 14, y0 + 14, "night", "ink", "dusk")


def housing(canvas, seed):
    """The machine's casing: dithered panels with seams and rivets."""
    canvas.vgradient(0, 0, WIDTH - 1, HEIGHT - 1, ["slate", "dusk", "night", "dusk"])
    for x in (48, 208):
        canvas.vline(x - 1, 0, HEIGHT - 1, "night")
        canvas.vline(x, 0, HEIGHT - 1, "mist")
    for y in (8, 214):
        canvas.hline(0, WIDTH - 1, y - 1, "night")
        canvas.hline(0, WIDTH - 1, y, "mist")
    rng = random.Random(seed)
    for _ in range(160):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        if canvas.get(x, y)[:3] == (41, 35, 72):
            canvas.put(x, y, "night")


# The machine's script: 3 x 5 runes that the readouts are written in.
RUNES = (
    ("###", "#..", "###", "..#", "###"),
    ("#.#", "#.#", "###", ".#.", ".#."),
    (".#.", "###", ".#.", ".#.", "#.#"),
    ("##.", "#.#", "##.", "#.#", "##."),
    ("#..", "##.", "#.#", "##.", "#.."),
    ("###", ".#.", ".#.", ".#.", "###"),
    ("#.#", ".#.", "#.#", ".#.", "#.#"),
    (".##", "#..", ".#.", "..#", "##."),
    ("###", "#.#", "#.#", "#.#", "#.#"),
    ("#..", "#..", "###", "..#", "..#"),
    (".#.", "#.#", "###", "#.#", ".#."),
    ("##.", "..#", ".#.", "#..", ".##"),
)


def rune_column(canvas, x0, y0, x1, y1, seed):
    """A readout of the machine's runes, brighter at the line being read."""
    glass(canvas, x0, y0, x1, y1)
    rng = random.Random(seed)
    lines = list(range(y0 + 3, y1 - 5, 8))
    current = lines[len(lines) * 2 // 3]
    for y in lines:
        x = x0 + 3
        while x + 3 < x1 - 1:
            if rng.random() < 0.75:
                colour = "aqua_l" if y == current else "teal" if rng.random() < 0.6 else "teal_d"
                canvas.art(x, y, RUNES[rng.randrange(len(RUNES))], {"#": colour})
            x += 4
    canvas.put(x0 + 1, current + 2, "aqua_l")


def scope(canvas, x0, y0, x1, y1):
    """A small oscilloscope with a slow teal wave."""
    glass(canvas, x0, y0, x1, y1)
    middle = (y0 + y1) // 2
    for x in range(x0 + 2, x1 - 1, 4):
        for y in range(y0 + 2, y1 - 1, 4):
            canvas.put(x, y, "teal_d")
    previous = None
    for x in range(x0 + 1, x1):
        t = (x - x0) / (x1 - x0)
        y = round(middle + math.sin(t * math.tau * 1.5) * (y1 - y0) * 0.3 * math.sin(t * math.pi))
        for yy in range(min(y, previous or y), max(y, previous or y) + 1):
            canvas.put(x, yy, "aqua")
        canvas.put(x, y - 1, "teal")
        previous = y


def lock_board(canvas):
    left, top = LOCK_LEFT, LOCK_BOTTOM_ROW_Y - (LOCK_SIZE - 1) * CELL
    right, bottom = left + LOCK_SIZE * CELL - 1, top + LOCK_SIZE * CELL - 1
    glass(canvas, left - 2, top - 2, right + 2, bottom + 2, "ink", "ink")
    brass_frame(canvas, left - 5, top - 5, right + 5, bottom + 5)
    for row in range(LOCK_SIZE):
        for column in range(LOCK_SIZE):
            socket(canvas, left + column * CELL, top + row * CELL)


def key_panel(canvas, font):
    left = KEY_LEFT
    top = LOCK_BOTTOM_ROW_Y - (KEY_ROWS - 1) * CELL
    right, bottom = left + KEY_COLUMNS * CELL - 1, LOCK_BOTTOM_ROW_Y + CELL - 1
    glass(canvas, left - 1, top - 22, WIDTH - 1, bottom + 2, "ink", "ink")
    canvas.frame(left - 3, top - 24, WIDTH + 1, bottom + 4, "bronze_d")
    canvas.hline(left - 2, WIDTH - 1, top - 23, "gold")
    canvas.vline(left - 2, top - 23, bottom + 3, "gold")
    canvas.hline(left - 2, WIDTH - 1, bottom + 3, "bronze")
    canvas.hline(left - 1, WIDTH - 1, top - 4, "teal_d")
    font.draw(canvas, "KEY", left + KEY_COLUMNS * CELL // 2, top - 21, "center")
    for row in range(KEY_ROWS):
        for column in range(KEY_COLUMNS):
            socket(canvas, left + column * CELL, top + row * CELL)


def name_plaque(canvas):
    x0, y0, x1, y1 = 78, 11, 177, 35
    glass(canvas, x0 + 3, y0 + 3, x1 - 3, y1 - 3)
    brass_frame(canvas, x0, y0, x1, y1)
    for x in (x0 - 6, x1 + 5):
        rivet(canvas, x, (y0 + y1) // 2)


def emblem_mount(canvas):
    x, y = EMBLEM
    canvas.rect(x - 3, y - 2, x + CELL + 2, y + CELL + 1, "bronze_d")
    canvas.rect(x - 2, y - 1, x + CELL + 1, y + CELL, "bronze")
    canvas.hline(x - 2, x + CELL + 1, y - 1, "gold")


def status_display(canvas):
    x, y, w, h = MESSAGE
    glass(canvas, x - 6, y - 4, x + w + 5, y + h + 3, "ink", "ink")
    brass_frame(canvas, x - 9, y - 7, x + w + 8, y + h + 6)
    for lamp_x, colour in ((x - 20, "red"), (x + w + 17, "aqua")):
        canvas.disc(lamp_x + 0.5, y + h / 2, 3.5, "bronze_d")
        canvas.disc(lamp_x + 0.5, y + h / 2, 2.5, colour)
        canvas.put(lamp_x - 1, y + 2, "bone")


def make_terminal(fonts):
    canvas = Canvas(WIDTH, HEIGHT)
    housing(canvas, seed=3)
    rune_column(canvas, 10, 46, 37, 177, seed=11)
    brass_frame(canvas, 7, 43, 40, 180)
    scope(canvas, 214, 46, 250, 80)
    brass_frame(canvas, 211, 43, 253, 83)
    lock_board(canvas)
    key_panel(canvas, fonts["magnetic"])
    name_plaque(canvas)
    emblem_mount(canvas)
    status_display(canvas)
    return canvas


def big_text(canvas, face, text, centre_x, top, scale, stops):
    """Writes text scale times enlarged, with a dithered gradient through the
    palette names in stops, a dark outline and a drop shadow."""
    width = len(text) * 8 * scale - scale
    x0 = centre_x - width // 2
    lit = set()
    for i, char in enumerate(text):
        for (x, y) in face.glyphs[ord(char)]:
            for dy in range(scale):
                for dx in range(scale):
                    lit.add((x0 + (i * 8 + x) * scale + dx, top + y * scale + dy))
    ys = [y for _, y in lit]
    y_min, y_max = min(ys), max(ys)
    for (x, y) in lit:
        for ox, oy in ((1, 1), (2, 2), (1, 2), (2, 3)):
            canvas.put(x + ox, y + oy, "ink")
    for (x, y) in lit:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                if (x + ox, y + oy) not in lit:
                    canvas.put(x + ox, y + oy, "bronze_d")
    for (x, y) in lit:
        t = (y - y_min) / max(1, y_max - y_min) * (len(stops) - 1)
        index = min(int(t), len(stops) - 2)
        canvas.dither(x, y, stops[index], stops[index + 1], t - index)


def night_sky(canvas, bottom, seed):
    canvas.vgradient(0, 0, WIDTH - 1, bottom, ["ink", "night", "dusk", "slate"])
    rng = random.Random(seed)
    for _ in range(90):
        x, y = rng.randrange(WIDTH), rng.randrange(bottom - 20)
        canvas.put(x, y, rng.choice(("mist", "haze", "haze", "pale")))
    for _ in range(7):
        x, y = rng.randrange(8, WIDTH - 8), rng.randrange(8, bottom - 40)
        for d, name in ((1, "haze"), (2, "mist")):
            for ox, oy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                canvas.put(x + ox, y + oy, name)
        canvas.put(x, y, "bone")


def mountains(canvas, base, seed):
    """Two ridges of far mountains, the nearer darker."""
    rng = random.Random(seed)
    for height, body, ridge in ((46, "dusk", "mist"), (30, "night", "slate")):
        level = height * 0.6
        slope = 0.0
        for x in range(WIDTH):
            slope = max(-1.2, min(1.2, slope + rng.uniform(-0.35, 0.35)))
            level = max(height * 0.3, min(height, level + slope))
            top = base - int(level)
            canvas.vline(x, top, base, body)
            canvas.put(x, top, ridge)


def arch_shape(cx, spring, radius, bottom):
    """The pixels of a round-headed arch: a half disc on a rectangle."""
    pixels = set()
    for y in range(spring - radius, bottom + 1):
        for x in range(cx - radius, cx + radius):
            dx = x + 0.5 - cx
            dy = y + 0.5 - spring
            if y >= spring or dx * dx + dy * dy <= radius * radius:
                pixels.add((x, y))
    return pixels


def shade_stone(canvas, pixels, seed):
    """Stone blocks in courses, lit from the upper left."""
    rng = random.Random(seed)
    for (x, y) in pixels:
        course = y // 6
        joint = (x + (course % 2) * 5) % 10 == 0
        if y % 6 == 0 or joint:
            canvas.put(x, y, "night")
        elif (x - 1, y) not in pixels or (x, y - 1) not in pixels:
            canvas.put(x, y, "haze")
        elif (x + 1, y) not in pixels or (x, y + 1) not in pixels:
            canvas.put(x, y, "dusk")
        else:
            canvas.put(x, y, "mist" if rng.random() < 0.82 else "slate")


def gate(canvas, glyph_sheet):
    cx, spring, bottom = 128, 108, 174
    outer = arch_shape(cx, spring, 46, bottom)
    inner = arch_shape(cx, spring, 34, bottom)
    shade_stone(canvas, outer - inner, seed=21)
    for (x, y) in inner:
        canvas.put(x, y, "bronze_d" if (x - cx) % 17 else "ink")
    for (x, y) in inner:
        if (x + 1, y) not in inner or (x - 1, y) not in inner or (x, y - 1) not in inner:
            canvas.put(x, y, "teal")
    canvas.vline(cx - 1, spring - 34, bottom, "aqua")
    canvas.vline(cx, spring - 34, bottom, "ink")
    seal_x, seal_y = cx - 24, 112
    canvas.rect(seal_x - 4, seal_y - 4, seal_x + 51, seal_y + 51, "bronze_d")
    brass_frame(canvas, seal_x - 4, seal_y - 4, seal_x + 51, seal_y + 51)
    canvas.rect(seal_x - 1, seal_y - 1, seal_x + 48, seal_y + 48, "ink")
    for row, line in enumerate(("ABA", "BAB", "ABA")):
        for column, letter in enumerate(line):
            canvas.paste(glyph_cell(glyph_sheet, ord(letter) - 64), seal_x + column * CELL, seal_y + row * CELL)
    keystone = glyph_cell(glyph_sheet, 8)
    canvas.paste(keystone, cx - 8, spring - 48)
    for y in range(spring - 2, bottom, 12):
        rivet(canvas, cx - 30, y)
        rivet(canvas, cx + 28, y)


def brazier(canvas, x, top, bottom, seed):
    """A slim pillar with a teal flame burning on top."""
    canvas.rect(x - 3, top, x + 3, bottom, "slate")
    canvas.vline(x - 3, top, bottom, "haze")
    canvas.vline(x + 3, top, bottom, "dusk")
    for y in range(top + 4, bottom, 6):
        canvas.hline(x - 3, x + 3, y, "night")
    canvas.rect(x - 5, top - 3, x + 5, top - 1, "bronze")
    canvas.hline(x - 5, x + 5, top - 3, "gold")
    rng = random.Random(seed)
    for y in range(top - 15, top - 3):
        reach = (y - (top - 16)) / 12 * 4
        for dx in range(-4, 5):
            if abs(dx) <= reach * rng.uniform(0.6, 1.0):
                level = 1 - abs(dx) / 5 - (top - 3 - y) / 20
                canvas.put(x + dx, y, "aqua_l" if level > 0.6 else "aqua" if level > 0.3 else "teal")


def stairs(canvas, top, seed):
    """Steps widening towards the viewer, ending in dark ground."""
    canvas.vgradient(0, top, WIDTH - 1, HEIGHT - 1, ["dusk", "night", "ink", "ink"])
    for step in range(3):
        y0 = top + step * 5
        half = 54 + step * 12
        canvas.rect(128 - half, y0, 128 + half - 1, y0 + 4, "slate")
        canvas.hline(128 - half, 128 + half - 1, y0, "haze")
        canvas.hline(128 - half, 128 + half - 1, y0 + 4, "dusk")
    rng = random.Random(seed)
    for _ in range(40):
        canvas.put(rng.randrange(WIDTH), rng.randrange(top + 22, HEIGHT), "night")


def make_title(fonts):
    canvas = Canvas(WIDTH, HEIGHT)
    horizon = 176
    night_sky(canvas, horizon, seed=5)
    mountains(canvas, horizon, seed=9)
    canvas.rect(0, horizon - 4, WIDTH - 1, horizon, "night")
    glyph_sheet = make_glyphs()
    gate(canvas, glyph_sheet)
    for x in (60, 196):
        brazier(canvas, x, 120, horizon, seed=x)
    stairs(canvas, horizon, seed=13)
    big_text(canvas, fonts["magnetic"], "TALMETH", 128, 6, 3, ["yellow_l", "gold_l", "gold", "bronze"])
    return canvas


def vault_wall(canvas, bottom):
    """Stone courses one shade darker than the gate's, so the gold stands out."""
    wall = {(x, y) for x in range(WIDTH) for y in range(bottom + 1)}
    shade_stone(canvas, wall, seed=31)
    darker = {"haze": "mist", "mist": "slate", "slate": "dusk", "dusk": "night", "night": "ink"}
    for (x, y) in wall:
        canvas.put(x, y, darker[canvas_name(canvas, x, y)])


def canvas_name(canvas, x, y):
    colour = canvas.get(x, y)[:3]
    return next(name for name, rgb in PALETTE.items() if rgb == colour)


def light_rays(canvas, top, bottom, centre_x):
    """Warm light falling on the chest, dithered over whatever lies behind."""
    for y in range(top, bottom + 1):
        spread = 18 + (y - top) * 0.45
        for x in range(int(centre_x - spread), int(centre_x + spread) + 1):
            edge = 1 - abs(x - centre_x) / spread
            level = edge * 0.35 * (1 - (y - top) / (bottom - top) * 0.5)
            if BAYER_LEVEL(x, y) < level:
                canvas.put(x, y, "gold" if level > 0.22 else "bronze")


def BAYER_LEVEL(x, y):
    return (BAYER[y % 4][x % 4] + 0.5) / 16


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
    for number, (dx, dy) in zip(sorted(GLYPH_MASKS), ((-30, -8), (-16, -13), (-2, -16), (12, -14), (24, -9), (34, -4))):
        hue, mask = GLYPH_MASKS[number]
        small = [row[::2] for row in mask[::2]]
        shade_mask(canvas, int(middle + dx) - 3, rim + dy - 3, small, hue)


def glow(canvas, cx, cy, radius):
    """Lights the pixels around (cx, cy) one palette step towards gold."""
    warmer = {"ink": "night", "night": "dusk", "dusk": "bronze_d", "slate": "bronze", "mist": "bronze"}
    for y in range(int(cy - radius), int(cy + radius) + 1):
        for x in range(int(cx - radius), int(cx + radius) + 1):
            if not canvas.inside(x, y):
                continue
            distance = math.hypot(x - cx, y - cy) / radius
            name = canvas_name(canvas, x, y)
            if name in warmer and BAYER_LEVEL(x, y) < (1 - distance) * 0.8:
                canvas.put(x, y, warmer[name])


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
    big_text(canvas, fonts["magnetic"], "THE TROVE", 128, 6, 2, ["yellow_l", "gold_l", "gold", "bronze"])
    fonts["text"].draw(canvas, "Every gate stands open", 128, 188, "center")
    return canvas
