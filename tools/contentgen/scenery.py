"""Pieces the three full-screen pictures share: brass, glass, stone, big
lettering and warm light."""

import math
import random

from .layout import SCREEN
from .palette import PALETTE, bayer_level

WIDTH = SCREEN.kScreenWidth
HEIGHT = SCREEN.kScreenHeight
CELL = SCREEN.kCellSize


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


def big_text(canvas, face, text, centre_x, top, scale, stops):
    """Writes text scale times enlarged, with a dithered gradient through the
    palette names in stops, a dark outline and a drop shadow."""
    width = len(text) * 8 * scale - scale
    x0 = centre_x - width // 2
    lit = set()
    for i, char in enumerate(text):
        for x, y in face.glyphs[ord(char)]:
            for dy in range(scale):
                for dx in range(scale):
                    lit.add((x0 + (i * 8 + x) * scale + dx, top + y * scale + dy))
    ys = [y for _, y in lit]
    y_min, y_max = min(ys), max(ys)
    for x, y in lit:
        for ox, oy in ((1, 1), (2, 2), (1, 2), (2, 3)):
            canvas.put(x + ox, y + oy, "ink")
    for x, y in lit:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                if (x + ox, y + oy) not in lit:
                    canvas.put(x + ox, y + oy, "bronze_d")
    for x, y in lit:
        t = (y - y_min) / max(1, y_max - y_min) * (len(stops) - 1)
        index = min(int(t), len(stops) - 2)
        canvas.dither(x, y, stops[index], stops[index + 1], t - index)


def shade_stone(canvas, pixels, seed):
    """Stone blocks in courses, lit from the upper left."""
    rng = random.Random(seed)
    for x, y in pixels:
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


def canvas_name(canvas, x, y):
    colour = canvas.get(x, y)[:3]
    return next(name for name, rgb in PALETTE.items() if rgb == colour)


def glow(canvas, cx, cy, radius):
    """Lights the pixels around (cx, cy) one palette step towards gold."""
    warmer = {
        "ink": "night",
        "night": "dusk",
        "dusk": "bronze_d",
        "slate": "bronze",
        "mist": "bronze",
    }
    for y in range(int(cy - radius), int(cy + radius) + 1):
        for x in range(int(cx - radius), int(cx + radius) + 1):
            if not canvas.inside(x, y):
                continue
            distance = math.hypot(x - cx, y - cy) / radius
            name = canvas_name(canvas, x, y)
            if name in warmer and bayer_level(x, y) < (1 - distance) * 0.8:
                canvas.put(x, y, warmer[name])
