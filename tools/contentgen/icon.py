"""The game's icon: the medallion of the first gate from the glyph sheet, for
the window at run time, for the desktop's hicolor theme and for the Windows
program's icon resource."""

import io
import os
import struct

from PIL import Image

from .glyphs import CELL, ICON_LEGEND, draw_medallion, glyph_cell
from .layout import SCREEN
from .palette import Canvas

THRESHOLD_EMBLEM = SCREEN.kFirstEmblemCell
WINDOW_ICON_SIZE = 64
# The hicolor theme's usual sizes. A size that is not a whole multiple of the
# 16-pixel picture gets the largest whole multiple that fits, centred, so that
# every pixel stays square; 24 pixels, where that would leave a third of the
# icon empty, has a drawing of its own.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes Explorer, the taskbar and Alt+Tab ask a program's icon for.
WINDOWS_SIZES = (16, 24, 32, 48, 64, 128, 256)

# The first gate's emblem as the 24-pixel medallion's face has room for it:
# the same arch, doorway and sill as the sheet's, with the 16-pixel one's
# one-pixel lines, one-cell gaps and light in the doorway.
THRESHOLD_24 = [
    "....######....",
    "...#......#...",
    "..#........#..",
    ".#..........#.",
    ".#..::::::..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    ".#..:++++:..#.",
    "##############",
]


def threshold_24():
    canvas = Canvas(24, 24)
    draw_medallion(canvas, 0, 0, 24)
    canvas.art(5, 5, THRESHOLD_24, ICON_LEGEND)
    return canvas


def drawings(glyph_sheet):
    """The icon's drawings by their size."""
    return {CELL: glyph_cell(glyph_sheet, THRESHOLD_EMBLEM), 24: threshold_24()}


def icon_at(pictures, size):
    if size in pictures:
        return pictures[size].image
    picture = pictures[CELL]
    scaled = picture.scaled(size // CELL)
    framed = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    offset = (size - scaled.width) // 2
    framed.paste(scaled, (offset, offset))
    return framed


def write_icons(glyph_sheet, content, theme):
    pictures = drawings(glyph_sheet)
    icon_at(pictures, WINDOW_ICON_SIZE).save(f"{content}/icon.png", optimize=True)
    for size in THEME_SIZES:
        folder = os.path.join(theme, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon_at(pictures, size).save(os.path.join(folder, "talmeth.png"), optimize=True)


def ico_bytes(pictures):
    """An .ico file holding each picture as PNG, as Windows has read them
    since Vista: a header, one directory entry a picture, then the PNGs."""
    images = []
    for picture in pictures:
        png = io.BytesIO()
        picture.save(png, format="PNG", optimize=True)
        images.append((picture.width, png.getvalue()))
    header = struct.pack("<HHH", 0, 1, len(images))
    entry_size = 16
    offset = len(header) + entry_size * len(images)
    entries = b""
    for size, data in images:
        # A size of 256 is written as 0 in the entry's byte.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in images)


def write_windows_icon(glyph_sheet, path):
    pictures = drawings(glyph_sheet)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as ico:
        ico.write(ico_bytes([icon_at(pictures, size) for size in WINDOWS_SIZES]))
