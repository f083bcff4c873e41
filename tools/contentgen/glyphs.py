"""glyphs.png: the six lock glyphs on their tiles, the cursor frame, the
eight gate emblems, and the cursor armed for a shift."""

from .layout import SCREEN
from .palette import Canvas

CELL = SCREEN.kCellSize
GLYPH_COLUMNS = SCREEN.kGlyphColumns

# Six silhouettes that differ without colour: round, pointed, triangular,
# star, cross and hollow, each in its own hue and brightness.
GLYPH_MASKS = {
    1: (
        "red",
        [
            "....####....",
            "..########..",
            ".##########.",
            ".##########.",
            "############",
            "############",
            "############",
            "############",
            ".##########.",
            ".##########.",
            "..########..",
            "....####....",
        ],
    ),
    2: (
        "blue",
        [
            ".....##.....",
            "....####....",
            "...######...",
            "..########..",
            ".##########.",
            "############",
            "############",
            ".##########.",
            "..########..",
            "...######...",
            "....####....",
            ".....##.....",
        ],
    ),
    3: (
        "green",
        [
            ".....##.....",
            ".....##.....",
            "....####....",
            "....####....",
            "...######...",
            "...######...",
            "..########..",
            "..########..",
            ".##########.",
            ".##########.",
            "############",
            "############",
        ],
    ),
    4: (
        "yellow",
        [
            ".....##.....",
            ".....##.....",
            "....####....",
            "....####....",
            "############",
            ".##########.",
            "..########..",
            "...######...",
            "..########..",
            "..###..###..",
            ".###....###.",
            ".##......##.",
        ],
    ),
    5: (
        "purple",
        [
            "....####....",
            "....####....",
            "....####....",
            "....####....",
            "############",
            "############",
            "############",
            "############",
            "....####....",
            "....####....",
            "....####....",
            "....####....",
        ],
    ),
    6: (
        "silver",
        [
            "....######..",
            "..######....",
            "..#####.....",
            ".#####......",
            ".#####......",
            ".#####......",
            ".#####......",
            ".#####......",
            ".#####......",
            "..#####.....",
            "..######....",
            "....######..",
        ],
    ),
}


def shade_mask(canvas, x0, y0, mask, hue):
    """Paints a mask as a lit gem: dark rim, light upper-left edge, a sparkle."""
    cells = {(x, y) for y, row in enumerate(mask) for x, c in enumerate(row) if c == "#"}

    def filled(x, y):
        return (x, y) in cells

    def interior(x, y):
        return filled(x, y) and all(
            filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
        )

    for x, y in cells:
        if not interior(x, y):
            name = hue + "_d"
        elif not interior(x - 1, y - 1) or not interior(x, y - 1) and not interior(x - 1, y):
            name = hue + "_l"
        else:
            name = hue
        canvas.put(x0 + x, y0 + y, name)
    top = min(cells, key=lambda p: (p[0] + p[1], p[1]))
    canvas.put(x0 + top[0] + 1, y0 + top[1] + 1, "white")


def draw_plate(canvas, x0, y0):
    """The stone tile every glyph sits on: 14 x 14, bevelled, rounded."""
    canvas.bevel(x0 + 1, y0 + 1, x0 + 14, y0 + 14, "dusk", "slate", "night")
    for x, y in ((1, 1), (14, 1), (1, 14), (14, 14)):
        canvas.clear(x0 + x, y0 + y)


def draw_glyph(canvas, number):
    x0, y0 = cell_origin(number)
    draw_plate(canvas, x0, y0)
    hue, mask = GLYPH_MASKS[number]
    shade_mask(canvas, x0 + 2, y0 + 2, mask, hue)


def cell_origin(number):
    return (number % GLYPH_COLUMNS) * CELL, (number // GLYPH_COLUMNS) * CELL


def glyph_cell(sheet, number):
    """Cuts one 16 x 16 cell out of the glyph sheet, for the backgrounds."""
    x0, y0 = cell_origin(number)
    return sheet.crop(x0, y0, CELL, CELL)


def make_glyphs():
    canvas = Canvas(GLYPH_COLUMNS * CELL, SCREEN.kGlyphRows * CELL)
    for number in GLYPH_MASKS:
        draw_glyph(canvas, number)
    draw_cursor(canvas)
    for gate in range(SCREEN.kGateCount):
        draw_emblem(canvas, gate)
    draw_armed_cursor(canvas)
    return canvas


def draw_cursor(canvas):
    """A bright two-pixel brass frame with white corners; the middle stays
    clear so the glyph under the cursor shows through."""
    x0, y0 = cell_origin(SCREEN.kCursorCell)
    last = CELL - 1
    canvas.frame(x0, y0, x0 + last, y0 + last, "gold_l")
    canvas.frame(x0 + 1, y0 + 1, x0 + last - 1, y0 + last - 1, "gold")
    for cx, cy in ((0, 0), (last - 2, 0), (0, last - 2), (last - 2, last - 2)):
        canvas.rect(x0 + cx, y0 + cy, x0 + cx + 2, y0 + cy + 2, "white")
    for cx, cy in ((1, 1), (last - 1, 1), (1, last - 1), (last - 1, last - 1)):
        canvas.put(x0 + cx, y0 + cy, "yellow_l")


def draw_armed_cursor(canvas):
    """The cursor while the shift button is held: the frame turns to the
    machine's teal and grows an arrowhead on each side, pointing out the ways
    the row and the column can now be pushed."""
    x0, y0 = cell_origin(SCREEN.kArmedCursorCell)
    last = CELL - 1
    canvas.frame(x0, y0, x0 + last, y0 + last, "aqua_l")
    canvas.frame(x0 + 1, y0 + 1, x0 + last - 1, y0 + last - 1, "aqua")
    for cx, cy in ((0, 0), (last - 2, 0), (0, last - 2), (last - 2, last - 2)):
        canvas.rect(x0 + cx, y0 + cy, x0 + cx + 2, y0 + cy + 2, "white")
    middle = CELL // 2
    for offset, width, name in ((0, 2, "white"), (1, 4, "white"), (2, 6, "aqua_l")):
        # An arrowhead on each side, its tip on the frame.
        low, high = middle - width // 2, middle + width // 2 - 1
        canvas.hline(x0 + low, x0 + high, y0 + offset, name)
        canvas.hline(x0 + low, x0 + high, y0 + last - offset, name)
        canvas.vline(x0 + offset, y0 + low, y0 + high, name)
        canvas.vline(x0 + last - offset, y0 + low, y0 + high, name)


# Emblem icons engraved on the gate medallions: '#' lit, '+' half lit, ':' dim.
EMBLEM_ICONS = {
    "Threshold": [
        "...####...",
        "..#....#..",
        ".#......#.",
        ".#.::::.#.",
        ".#.:++:.#.",
        ".#.:++:.#.",
        ".#.:++:.#.",
        ".#.:++:.#.",
        "##########",
        "..........",
    ],
    "Pilgrimage": [
        "........#.",
        ".......###",
        "........#.",
        "....++....",
        "...+......",
        "...++.....",
        ".....++...",
        "......+...",
        "....++....",
        "..+++.....",
    ],
    "Ascent": [
        "........##",
        "........##",
        "......####",
        "......####",
        "....######",
        "....######",
        "..########",
        "..########",
        "++++++++++",
        "..........",
    ],
    "Thread": [
        ".########.",
        "...#..#...",
        "..++++++..",
        "..::::::..",
        "..++++++++",
        "..::::::.+",
        "..++++++.+",
        "...#..#..+",
        ".########+",
        "........+.",
    ],
    "Sentinel": [
        ".##.##.##.",
        ".########.",
        "..######..",
        "..##::##..",
        "..##++##..",
        "..######..",
        "..######..",
        "..######..",
        ".########.",
        "##########",
    ],
    "Omen": [
        "..........",
        "...####...",
        ".##::::##.",
        "#::+##+::#",
        "#:+####+:#",
        "#::+##+::#",
        ".##::::##.",
        "...####...",
        "..........",
        "..........",
    ],
    "Absolute": [
        "...####...",
        "..#....#..",
        ".#......#.",
        "#........#",
        "#...##...#",
        "#...##...#",
        "#........#",
        ".#......#.",
        "..#....#..",
        "...####...",
    ],
    "Synthesis": [
        "....RR....",
        "....RR....",
        ".PP.::.BB.",
        ".PP:..:BB.",
        "...:##:...",
        "...:##:...",
        ".SS:..:GG.",
        ".SS.::.GG.",
        "....YY....",
        "....YY....",
    ],
}

GATE_ORDER = (
    "Threshold",
    "Pilgrimage",
    "Ascent",
    "Thread",
    "Sentinel",
    "Omen",
    "Absolute",
    "Synthesis",
)

ICON_LEGEND = {
    "#": "aqua_l",
    "+": "aqua",
    ":": "teal",
    "R": "red",
    "B": "blue",
    "G": "green",
    "Y": "yellow",
    "P": "purple",
    "S": "silver",
}


def octagon(canvas, x0, y0, size, cut, name):
    """Fills a size x size square whose corners are cut off diagonally."""
    last = size - 1
    for y in range(size):
        for x in range(size):
            corner = min(x, last - x) + min(y, last - y)
            if corner >= cut:
                canvas.put(x0 + x, y0 + y, name)


# The medallion at each size it is drawn at (the sheet's cell, and the
# program icon's 24 pixels): how far its corners are cut, how wide its brass
# rim is, and the gleam on the rim's upper-left edge.
MEDALLIONS = {
    CELL: (4, 1, ((4, 1), (5, 1), (6, 1), (1, 4), (1, 5), (1, 6), (3, 2), (2, 3))),
    24: (
        6,
        2,
        tuple((x, 1) for x in range(6, 11))
        + tuple((1, y) for y in range(6, 11))
        + ((5, 2), (4, 3), (3, 4), (2, 5)),
    ),
}


def draw_medallion(canvas, x0, y0, size=CELL):
    """An octagonal brass plate with a dark glass face, lit from the upper left:
    the rim is gold where the light falls and bronze in its shadow."""
    cut, rim, gleam = MEDALLIONS[size]
    octagon(canvas, x0, y0, size, cut, "bronze_d")
    octagon(canvas, x0 + 1, y0 + 1, size - 2, cut - 1, "bronze")
    octagon(canvas, x0 + 1, y0 + 1, size - 2 - rim, cut - 1, "gold")
    face = 1 + rim
    octagon(canvas, x0 + face, y0 + face, size - 2 * face, cut - face, "teal_d")
    for x, y in gleam:
        canvas.put(x0 + x, y0 + y, "gold_l")


def draw_emblem(canvas, gate):
    x0, y0 = cell_origin(SCREEN.kFirstEmblemCell + gate)
    draw_medallion(canvas, x0, y0)
    canvas.art(x0 + 3, y0 + 3, EMBLEM_ICONS[GATE_ORDER[gate]], ICON_LEGEND)
