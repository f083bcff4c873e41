"""title.png: a sealed gate under the night sky, below the game's name."""

import random

from .glyphs import glyph_cell, make_glyphs
from .palette import Canvas
from .scenery import CELL, HEIGHT, WIDTH, big_text, brass_frame, rivet, shade_stone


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


def gate(canvas, glyph_sheet):
    cx, spring, bottom = 128, 108, 174
    outer = arch_shape(cx, spring, 46, bottom)
    inner = arch_shape(cx, spring, 34, bottom)
    shade_stone(canvas, outer - inner, seed=21)
    for x, y in inner:
        canvas.put(x, y, "bronze_d" if (x - cx) % 17 else "ink")
    for x, y in inner:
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
            canvas.paste(
                glyph_cell(glyph_sheet, ord(letter) - 64),
                seal_x + column * CELL,
                seal_y + row * CELL,
            )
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
                canvas.put(
                    x + dx, y, "aqua_l" if level > 0.6 else "aqua" if level > 0.3 else "teal"
                )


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
    big_text(
        canvas, fonts["magnetic"], "TALMETH", 128, 6, 3, ["yellow_l", "gold_l", "gold", "bronze"]
    )
    return canvas
