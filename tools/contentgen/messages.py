"""messages.png: the status display's words, one 64 x 8 cell each."""

from .palette import Canvas

MESSAGE_WIDTH = 64
MESSAGE_HEIGHT = 8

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

# (text, colour of the upper rows, colour of the lower rows), one per cell;
# the game shows cell 2 when the lock is open, cell 3 while it is closed and
# cell 10 when it can no longer be opened; in the KEY panel the goal of the
# first gate (cells 4 to 6) and of the second (cells 7 to 9), one word a
# line; and beside the first lock the rule of clearing (cells 11 to 15).
MESSAGES = (
    ("TALMETH", "haze", "mist"),
    ("GATE", "haze", "mist"),
    ("UNLOCKED", "aqua_l", "aqua"),
    ("LOCKED", "red_l", "red"),
    ("EMPTY", "gold_l", "gold"),
    ("THE", "gold_l", "gold"),
    ("LOCK", "gold_l", "gold"),
    ("LEAVE", "gold_l", "gold"),
    ("ONLY", "gold_l", "gold"),
    ("THIS", "gold_l", "gold"),
    ("NO WAY ON", "red_l", "red"),
    ("ONLY FULL", "aqua_l", "aqua"),
    ("ROWS AND", "aqua_l", "aqua"),
    ("COLUMNS OF", "aqua_l", "aqua"),
    ("2+ EQUAL", "aqua_l", "aqua"),
    ("GLYPHS GO", "aqua_l", "aqua"),
)


def draw_small_text(canvas, text, x0, y0, upper, lower):
    for i, letter in enumerate(text):
        for y, row in enumerate(SMALL_LETTERS[letter]):
            for x, char in enumerate(row):
                if char == "#":
                    canvas.put(x0 + i * 6 + x, y0 + y, upper if y < 3 else lower)


def make_messages():
    canvas = Canvas(MESSAGE_WIDTH, MESSAGE_HEIGHT * len(MESSAGES))
    for index, (text, upper, lower) in enumerate(MESSAGES):
        width = len(text) * 6 - 1
        draw_small_text(
            canvas, text, (MESSAGE_WIDTH - width) // 2, index * MESSAGE_HEIGHT, upper, lower
        )
    return canvas
