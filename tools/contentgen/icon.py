"""The game's icon: the medallion of the first gate from the glyph sheet, for
the window at run time and for the desktop's hicolor theme."""

import os

from PIL import Image

from .glyphs import CELL, glyph_cell

THRESHOLD_EMBLEM = 8
WINDOW_ICON_SIZE = 64
# The hicolor theme's usual sizes. A size that is not a whole multiple of the
# 16-pixel picture gets the largest whole multiple that fits, centred, so that
# every pixel stays square.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def icon_at(picture, size):
    factor = size // CELL
    scaled = picture.scaled(factor)
    framed = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    offset = (size - scaled.width) // 2
    framed.paste(scaled, (offset, offset))
    return framed


def write_icons(glyph_sheet, content, theme):
    picture = glyph_cell(glyph_sheet, THRESHOLD_EMBLEM)
    icon_at(picture, WINDOW_ICON_SIZE).save(f"{content}/icon.png", optimize=True)
    for size in THEME_SIZES:
        folder = os.path.join(theme, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon_at(picture, size).save(os.path.join(folder, "talmeth.png"), optimize=True)
