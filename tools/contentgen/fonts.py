"""text.png and magnetic.png: 8 x 16 bitmap fonts cut from Debian's console
fonts, coloured, and the licence note that travels with them."""

import gzip
import struct

from .palette import Canvas

CONSOLE_FONTS = "/usr/share/consolefonts/"
FONT_COPYRIGHT = "/usr/share/doc/console-setup-linux/copyright.fonts.gz"
WIDTH = 8
HEIGHT = 16
COLUMNS = 16
FIRST = 32
LAST = 126
ROWS = (LAST - FIRST) // COLUMNS + 1

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_SEPARATOR = 0xFFFF
PSF1_STARTSEQ = 0xFFFE


def read_psf1(path):
    """Returns {character code: 16 rows of 8 bits} for the ASCII range."""
    data = gzip.open(path).read()
    if data[:2] != PSF1_MAGIC:
        raise ValueError(path + " is not a PSF1 font")
    mode, size = data[2], data[3]
    if size != HEIGHT:
        raise ValueError(path + " is not 16 pixels high")
    count = 512 if mode & PSF1_MODE512 else 256
    bitmaps = [data[4 + i * size : 4 + (i + 1) * size] for i in range(count)]
    index_of = {code: code for code in range(count)}
    if mode & PSF1_MODEHASTAB:
        index_of = {}
        position = 4 + count * size
        for index in range(count):
            while True:
                (code,) = struct.unpack_from("<H", data, position)
                position += 2
                if code == PSF1_SEPARATOR:
                    break
                if code != PSF1_STARTSEQ:
                    index_of.setdefault(code, index)
    return {code: bitmaps[index_of[code]] for code in range(FIRST, LAST + 1)}


def bitmap_pixels(rows):
    return {(x, y) for y, bits in enumerate(rows) for x in range(WIDTH) if bits & (0x80 >> x)}


def magnetise(pixels, low, high):
    """Doubles the vertical strokes between rows low and high, the way the
    characters printed in magnetic ink carry their weight low."""
    out = set(pixels)
    for x, y in pixels:
        vertical = (x, y - 1) in pixels or (x, y + 1) in pixels
        if low <= y <= high and vertical and x + 1 < WIDTH:
            if (x + 1, y) not in pixels and (x + 2, y) not in pixels:
                out.add((x + 1, y))
    return out


class Face:
    """A coloured font: a pixel set per character plus a colour per row."""

    def __init__(self, glyphs, row_colours, shadow):
        self.glyphs = glyphs
        self.row_colours = row_colours
        self.shadow = shadow

    def draw_char(self, canvas, code, x0, y0):
        pixels = self.glyphs.get(code, set())
        if self.shadow:
            for x, y in pixels:
                if (x + 1, y + 1) not in pixels and x + 1 < WIDTH and y + 1 < HEIGHT:
                    canvas.put(x0 + x + 1, y0 + y + 1, self.shadow)
        for x, y in pixels:
            canvas.put(x0 + x, y0 + y, self.row_colours[y])

    def draw(self, canvas, text, x, y, align="left"):
        """Writes text the way the game does: centred by half a cell per byte."""
        if align == "center":
            x -= (WIDTH // 2) * len(text)
        elif align == "right":
            x -= WIDTH * len(text)
        for i, char in enumerate(text):
            self.draw_char(canvas, ord(char), x + i * WIDTH, y)

    def sheet(self):
        canvas = Canvas(COLUMNS * WIDTH, ROWS * HEIGHT)
        for code in range(FIRST, LAST + 1):
            column, row = code % COLUMNS, (code - FIRST) // COLUMNS
            self.draw_char(canvas, code, column * WIDTH, row * HEIGHT)
        return canvas


def row_colours(bands):
    """Expands [(last row, colour), ...] into one colour per pixel row."""
    colours = []
    for last, name in bands:
        colours += [name] * (last + 1 - len(colours))
    return colours


def text_face():
    glyphs = {
        c: bitmap_pixels(rows)
        for c, rows in read_psf1(CONSOLE_FONTS + "Lat15-VGA16.psf.gz").items()
    }
    return Face(glyphs, row_colours([(6, "bone"), (10, "pale"), (15, "haze")]), "ink")


def magnetic_face():
    source = read_psf1(CONSOLE_FONTS + "Lat15-Terminus16.psf.gz")
    glyphs = {c: magnetise(bitmap_pixels(rows), 7, 12) for c, rows in source.items()}
    return Face(glyphs, row_colours([(4, "gold_l"), (9, "gold"), (15, "bronze")]), "ink")


def license_note():
    """The font sheets' origin, followed by the upstream terms that apply."""
    text = gzip.open(FONT_COPYRIGHT).read().decode("utf-8")
    sections = text.split("\n== ")
    keep = [s for s in sections if s.startswith("u_vga16.bdf") or s.startswith("ter-u12b.bdf")]
    header = (
        "Fonts of Talmeth\n"
        "================\n\n"
        "The game's pictures text.png and magnetic.png are drawn from two console\n"
        "fonts of the console-setup project: text.png from Lat15-VGA16\n"
        "(console-setup's VGA face, whose source is u_vga16.bdf), magnetic.png from\n"
        "Lat15-Terminus16 (Terminus Font). Both were recoloured for the game, and\n"
        "magnetic.png had its lower vertical strokes doubled; magnetic.png is thus\n"
        "a modified version of Terminus Font and is not itself named Terminus Font.\n\n"
        "console-setup's copyright note for these fonts says: \"All console fonts are\n"
        'public domain by nature." The terms of their source BDF fonts follow.\n'
    )
    return header + "".join("\n== " + s for s in keep)
