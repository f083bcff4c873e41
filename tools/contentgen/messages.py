"""messages.png: the status display's words, one 64 x 8 cell each."""

from .layout import SCREEN
from .palette import Canvas

MESSAGE_WIDTH = SCREEN.kMessageWidth
MESSAGE_HEIGHT = SCREEN.kMessageHeight

# A 5 x 7 dot-matrix alphabet, just the letters the status display spells.
SMALL_LETTERS = {
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
}

# (text, colour of the upper rows, colour of the lower rows) by the cells the
# game draws them from: the status display's words, the goal of each of the
# first gates in the KEY panel, one word a line, and the rule of clearing
# beside the first lock. The first two cells name the game and a gate.
OPEN = ("UNLOCKED", "aqua_l", "aqua")
CLOSED = ("LOCKED", "red_l", "red")
STUCK = ("NO WAY ON", "red_l", "red")
GOALS = (("EMPTY", "THE", "LOCK"), ("LEAVE", "ONLY", "THIS"))
RULE = ("ONLY FULL", "ROWS AND", "COLUMNS OF", "2+ EQUAL", "GLYPHS GO")


def message_cells():
    """Every cell of the sheet, in order; two words for one cell, a cell left
    empty or one off the sheet stop the generator."""
    cells = [None] * SCREEN.kMessageCells

    def place(cell, message):
        if cells[cell] is not None:
            raise ValueError(f"messages.png cell {cell}: {message[0]} over {cells[cell][0]}")
        cells[cell] = message

    place(0, ("TALMETH", "haze", "mist"))
    place(1, ("GATE", "haze", "mist"))
    place(SCREEN.kMessageOpen, OPEN)
    place(SCREEN.kMessageClosed, CLOSED)
    place(SCREEN.kMessageStuck, STUCK)
    assert len(GOALS) == SCREEN.kGoalGates
    for gate, words in enumerate(GOALS):
        assert len(words) == SCREEN.kGoalLines
        for line, word in enumerate(words):
            cell = SCREEN.kFirstGoalMessage + SCREEN.kGoalLines * gate + line
            place(cell, (word, "gold_l", "gold"))
    assert len(RULE) == SCREEN.kRuleLines
    for line, text in enumerate(RULE):
        place(SCREEN.kRuleFirstMessage + line, (text, "aqua_l", "aqua"))
    empty = [cell for cell, message in enumerate(cells) if message is None]
    if empty:
        raise ValueError(f"messages.png cells without words: {empty}")
    return cells


def draw_small_text(canvas, text, x0, y0, upper, lower):
    for i, letter in enumerate(text):
        for y, row in enumerate(SMALL_LETTERS[letter]):
            for x, char in enumerate(row):
                if char == "#":
                    canvas.put(x0 + i * 6 + x, y0 + y, upper if y < 3 else lower)


def make_messages():
    cells = message_cells()
    canvas = Canvas(MESSAGE_WIDTH, MESSAGE_HEIGHT * len(cells))
    for index, (text, upper, lower) in enumerate(cells):
        width = len(text) * 6 - 1
        draw_small_text(
            canvas, text, (MESSAGE_WIDTH - width) // 2, index * MESSAGE_HEIGHT, upper, lower
        )
    return canvas
