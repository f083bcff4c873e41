"""The game's icon: the medallion of the first gate from the glyph sheet, for
the window at run time, for the desktop's hicolor theme and for the Windows
program's icon resource."""

import io
import os
import struct

from PIL import Image

from .glyphs import CELL, glyph_cell
from .layout import SCREEN

THRESHOLD_EMBLEM = SCREEN.kFirstEmblemCell
WINDOW_ICON_SIZE = 64
# The hicolor theme's usual sizes. A size that is not a whole multiple of the
# 16-pixel picture gets the largest whole multiple that fits, centred, so that
# every pixel stays square.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes Explorer, the taskbar and Alt+Tab ask a program's icon for.
WINDOWS_SIZES = (16, 24, 32, 48, 64, 128, 256)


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
    picture = glyph_cell(glyph_sheet, THRESHOLD_EMBLEM)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as ico:
        ico.write(ico_bytes([icon_at(picture, size) for size in WINDOWS_SIZES]))
