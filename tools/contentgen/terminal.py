"""terminal.png: the machine the locks are worked on, with a place for
everything the puzzle screen draws over it."""

import math
import random

from .layout import SCREEN
from .palette import Canvas
from .scenery import CELL, HEIGHT, WIDTH, brass_frame, glass, rivet, socket

# Where the puzzle screen draws, in logical pixels, as the game has it.
LOCK_LEFT = SCREEN.kLockLeft
LOCK_BOTTOM_ROW_Y = SCREEN.kLockBottomRow
LOCK_SIZE = SCREEN.kBoardRows
KEY_LEFT = SCREEN.kSolutionLeft
KEY_COLUMNS = SCREEN.kKeyColumns
KEY_ROWS = SCREEN.kPanelRows
EMBLEM = (SCREEN.kEmblemX, SCREEN.kEmblemY)
NAME_CENTRE_X = SCREEN.kNameX
NAME_TOP = SCREEN.kNameY
MESSAGE = (SCREEN.kMessageX, SCREEN.kMessageY, SCREEN.kMessageWidth, SCREEN.kMessageHeight)
GATES = SCREEN.kGateCount
GATE_COLUMN_X = SCREEN.kProgressX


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


def gate_column(canvas, x0, y0, x1, y1):
    """A socket for each gate's emblem, in the lock's rows, the first gate at
    the bottom: the game lights those passed and points at the current one."""
    glass(canvas, x0, y0, x1, y1)
    for gate in range(GATES):
        socket(canvas, GATE_COLUMN_X, LOCK_BOTTOM_ROW_Y - gate * CELL)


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
    """The solution's panel, framed on every side inside the screen: three
    columns and four rows of sockets, enough for every pattern but a row of
    four, for which the game widens the panel to the left in these colours."""
    left = KEY_LEFT
    right = SCREEN.kSolutionRight - 1
    top = LOCK_BOTTOM_ROW_Y - (KEY_ROWS - 1) * CELL
    # The outer frame's rows, both included.
    upper, lower = SCREEN.kPanelTop, SCREEN.kPanelBottom - 1
    glass(canvas, left - 1, upper + 2, right + 1, lower - 2, "ink", "ink")
    canvas.frame(left - 3, upper, right + 3, lower, "bronze_d")
    canvas.hline(left - 2, right + 2, upper + 1, "gold")
    canvas.vline(left - 2, upper + 1, lower - 1, "gold")
    canvas.hline(left - 2, right + 2, lower - 1, "bronze")
    canvas.vline(right + 2, upper + 2, lower - 1, "bronze")
    canvas.hline(left - 1, right + 1, SCREEN.kPanelRule, "teal_d")
    font.draw(canvas, "KEY", left + KEY_COLUMNS * CELL // 2, upper + 3, "center")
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
    gate_column(canvas, 10, 46, 37, 177)
    brass_frame(canvas, 7, 43, 40, 180)
    scope(canvas, 214, 46, 250, 80)
    brass_frame(canvas, 211, 43, 253, 83)
    lock_board(canvas)
    key_panel(canvas, fonts["magnetic"])
    name_plaque(canvas)
    emblem_mount(canvas)
    status_display(canvas)
    return canvas
