"""Mock-ups of the three screens drawn with the real sheets, the way the game
places them, for looking at the content without running the game."""

import random

from PIL import Image

from .layout import SCREEN
from .palette import PALETTE
from .terminal import (
    EMBLEM,
    LOCK_BOTTOM_ROW_Y,
    LOCK_LEFT,
    KEY_LEFT,
    MESSAGE,
    NAME_CENTRE_X,
    NAME_TOP,
)

SCALE = 4
CELL = SCREEN.kCellSize


def cell_image(sheet, columns, width, height, n):
    x, y = (n % columns) * width, (n // columns) * height
    return sheet.crop((x, y, x + width, y + height))


def glyph_image(sheet, n):
    return cell_image(sheet, SCREEN.kGlyphColumns, CELL, CELL, n)


def blit(target, image, x, y, alpha=1.0):
    if alpha < 1.0:
        image = image.copy()
        image.putalpha(image.getchannel("A").point(lambda a: int(a * alpha)))
    target.alpha_composite(image, (x, y))


def text(target, font_sheet, string, x, y):
    x -= (8 // 2) * len(string)
    for i, char in enumerate(string):
        code = ord(char)
        n = (code - 32) // 16 * 16 + code % 16
        blit(target, cell_image(font_sheet, 16, 8, 16, n), x + i * 8, y)


def parse(grid):
    """A lock in its text form, rows top to bottom, letters A.. as glyphs 1.."""
    rows = grid.split("/") if grid else []
    return [[ord(c) - ord("A") + 1 for c in row] for row in reversed(rows)]


def puzzle_screen(sheets, gate, name, lock, key, cursor, open_lock):
    screen = sheets["terminal.png"].copy()
    glyphs = sheets["glyphs.png"]
    text(screen, sheets["magnetic.png"], name, NAME_CENTRE_X, NAME_TOP)
    blit(screen, glyph_image(glyphs, SCREEN.kFirstEmblemCell + gate), *EMBLEM)
    for r, row in enumerate(parse(lock)):
        for c, glyph in enumerate(row):
            blit(
                screen,
                glyph_image(glyphs, glyph),
                LOCK_LEFT + c * CELL,
                LOCK_BOTTOM_ROW_Y - r * CELL,
            )
    for i, row in enumerate(parse(key)):
        for j, glyph in enumerate(row):
            blit(
                screen,
                glyph_image(glyphs, glyph),
                KEY_LEFT + j * CELL,
                LOCK_BOTTOM_ROW_Y - i * CELL,
            )
    if not open_lock:
        cx, cy = cursor
        blit(
            screen,
            glyph_image(glyphs, SCREEN.kCursorCell),
            LOCK_LEFT + cx * CELL,
            LOCK_BOTTOM_ROW_Y - cy * CELL,
            0.85,
        )
    status = SCREEN.kMessageOpen if open_lock else SCREEN.kMessageClosed
    message = cell_image(
        sheets["messages.png"],
        SCREEN.kMessageColumns,
        SCREEN.kMessageWidth,
        SCREEN.kMessageHeight,
        status,
    )
    blit(screen, message, MESSAGE[0], MESSAGE[1])
    return screen


def random_lock(width, height, glyph_count, seed):
    rng = random.Random(seed)
    letters = "ABCDEF"[:glyph_count]
    return "/".join("".join(rng.choice(letters) for _ in range(width)) for _ in range(height))


def title_screen(sheets):
    screen = sheets["title.png"].copy()
    text(screen, sheets["text.png"], "Press any key", 128, 192)
    return screen


def save_scaled(image, path):
    image.resize((image.width * SCALE, image.height * SCALE), Image.NEAREST).save(
        path, optimize=True
    )


def make_previews(content_dir, docs_dir):
    names = (
        "terminal.png",
        "title.png",
        "trove.png",
        "glyphs.png",
        "messages.png",
        "text.png",
        "magnetic.png",
    )
    sheets = {name: Image.open(f"{content_dir}/{name}").convert("RGBA") for name in names}
    synthesis = puzzle_screen(
        sheets, 7, "Synthesis", random_lock(8, 8, 6, 7), "ABC/DCE/BDE", (2, 3), False
    )
    save_scaled(synthesis, f"{docs_dir}/preview-terminal.png")
    pilgrimage = puzzle_screen(sheets, 1, "Pilgrimage", "AB", "AB", (0, 0), True)
    save_scaled(pilgrimage, f"{docs_dir}/preview-terminal-open.png")
    save_scaled(title_screen(sheets), f"{docs_dir}/preview-title.png")
    save_scaled(sheets["trove.png"], f"{docs_dir}/preview-trove.png")
    save_scaled(sheet_board(sheets), f"{docs_dir}/preview-sheets.png")


def sheet_board(sheets):
    """The glyph, message and font sheets side by side on the screen's ink."""
    parts = [sheets[name] for name in ("glyphs.png", "messages.png", "text.png", "magnetic.png")]
    gap = 8
    width = sum(part.width for part in parts) + gap * (len(parts) + 1)
    height = max(part.height for part in parts) + 2 * gap
    board = Image.new("RGBA", (width, height), PALETTE["ink"] + (255,))
    x = gap
    for part in parts:
        board.alpha_composite(part, (x, gap))
        x += part.width + gap
    return board
