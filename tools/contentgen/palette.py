"""The one fixed palette every picture is drawn from, and a small canvas over
PIL that paints with palette names, ordered dithering and ASCII pixel art."""

from PIL import Image

# The palette is the game's (game/palette.h), which draws some of it itself:
# night indigo, brass, teal and three shades of each of the six glyph hues.
from .layout import PALETTE

# 4x4 Bayer thresholds, in sixteenths.
BAYER = (
    (0, 8, 2, 10),
    (12, 4, 14, 6),
    (3, 11, 1, 9),
    (15, 7, 13, 5),
)


def bayer_level(x, y):
    """The ordered-dither threshold of a pixel, between 0 and 1."""
    return (BAYER[y % 4][x % 4] + 0.5) / 16


def rgba(name, alpha=255):
    return PALETTE[name] + (alpha,)


class Canvas:
    """An RGBA picture painted only with palette colours."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        background = rgba(fill) if fill else (0, 0, 0, 0)
        self.image = Image.new("RGBA", (width, height), background)
        self.pixels = self.image.load()

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def put(self, x, y, name):
        if self.inside(x, y):
            self.pixels[x, y] = rgba(name)

    def get(self, x, y):
        return self.pixels[x, y]

    def is_clear(self, x, y):
        return not self.inside(x, y) or self.pixels[x, y][3] == 0

    def clear(self, x, y):
        if self.inside(x, y):
            self.pixels[x, y] = (0, 0, 0, 0)

    def rect(self, x0, y0, x1, y1, name):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, name)

    def frame(self, x0, y0, x1, y1, name):
        self.hline(x0, x1, y0, name)
        self.hline(x0, x1, y1, name)
        self.vline(x0, y0, y1, name)
        self.vline(x1, y0, y1, name)

    def hline(self, x0, x1, y, name):
        self.rect(x0, y, x1, y, name)

    def vline(self, x, y0, y1, name):
        self.rect(x, y0, x, y1, name)

    def bevel(self, x0, y0, x1, y1, fill, upper_left, lower_right):
        """A filled square whose top and left edges take one colour and whose
        bottom and right edges take another; the corners keep the fill."""
        self.rect(x0, y0, x1, y1, fill)
        self.hline(x0 + 1, x1 - 1, y0, upper_left)
        self.vline(x0, y0 + 1, y1 - 1, upper_left)
        self.hline(x0 + 1, x1 - 1, y1, lower_right)
        self.vline(x1, y0 + 1, y1 - 1, lower_right)

    def dither(self, x, y, low, high, level):
        """Paints high where the Bayer threshold lies below level (0..1)."""
        self.put(x, y, high if BAYER[y % 4][x % 4] < level * 16 else low)

    def vgradient(self, x0, y0, x1, y1, stops):
        """Dithered vertical gradient through the palette names in stops."""
        span = max(1, y1 - y0)
        for y in range(y0, y1 + 1):
            t = (y - y0) / span * (len(stops) - 1)
            index = min(int(t), len(stops) - 2)
            for x in range(x0, x1 + 1):
                self.dither(x, y, stops[index], stops[index + 1], t - index)

    def disc(self, cx, cy, radius, name):
        """Fills the pixels whose centres lie within radius of (cx, cy)."""
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, name)

    def ring(self, cx, cy, outer, inner, name):
        for y in range(int(cy - outer) - 1, int(cy + outer) + 2):
            for x in range(int(cx - outer) - 1, int(cx + outer) + 2):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if inner * inner < d <= outer * outer:
                    self.put(x, y, name)

    def art(self, x0, y0, rows, legend):
        """Paints ASCII pixel art; characters missing from legend are skipped."""
        for dy, row in enumerate(rows):
            for dx, char in enumerate(row):
                if char in legend:
                    self.put(x0 + dx, y0 + dy, legend[char])

    def paste(self, other, x, y):
        """Alpha-composites another canvas; its colours stay palette colours
        because every pixel is either opaque or fully clear."""
        for dy in range(other.height):
            for dx in range(other.width):
                pixel = other.pixels[dx, dy]
                if pixel[3] and self.inside(x + dx, y + dy):
                    self.pixels[x + dx, y + dy] = pixel

    def crop(self, x0, y0, width, height):
        part = Canvas(width, height)
        part.paste_image(self.image.crop((x0, y0, x0 + width, y0 + height)))
        return part

    def paste_image(self, image):
        self.image.paste(image, (0, 0))
        self.pixels = self.image.load()

    def save(self, path):
        self.image.save(path, optimize=True)

    def scaled(self, factor):
        return self.image.resize((self.width * factor, self.height * factor), Image.NEAREST)
