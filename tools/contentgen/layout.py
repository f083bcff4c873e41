"""The game's own numbers for where the puzzle screen draws, which sheet cells
it draws and the palette's colours, read from the C++ headers that the game
is built with, so that the pictures are painted for the screen that draws
over them."""

import ast
import os
import re
from types import SimpleNamespace

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The lines the headers promise to keep readable: `constexpr int kName = value;`
# (or unsigned int), the value whole numbers, earlier names and + - * / ( ).
CONSTANT = re.compile(r"^\s*constexpr (?:unsigned )?int (k\w+) = ([^;]+);")


def evaluate(node, known, line):
    """Integer arithmetic as C++ does it, division truncating towards zero."""
    if isinstance(node, ast.Expression):
        return evaluate(node.body, known, line)
    if isinstance(node, ast.Constant) and isinstance(node.value, int):
        return node.value
    if isinstance(node, ast.Name) and node.id in known:
        return known[node.id]
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -evaluate(node.operand, known, line)
    if isinstance(node, ast.BinOp):
        a = evaluate(node.left, known, line)
        b = evaluate(node.right, known, line)
        if isinstance(node.op, ast.Add):
            return a + b
        if isinstance(node.op, ast.Sub):
            return a - b
        if isinstance(node.op, ast.Mult):
            return a * b
        if isinstance(node.op, ast.Div):
            quotient = abs(a) // abs(b)
            return quotient if (a < 0) == (b < 0) else -quotient
    raise ValueError(f"cannot read the value of: {line.strip()}")


def read_constants(path):
    """Every `constexpr int` of a header, by name, in the order written."""
    constants = {}
    with open(os.path.join(ROOT, path), encoding="utf-8") as header:
        for line in header:
            match = CONSTANT.match(line)
            if match:
                name, value = match.groups()
                constants[name] = evaluate(ast.parse(value, mode="eval"), constants, line)
    return constants


def snake_case(name):
    """kBronzeD -> bronze_d"""
    return re.sub(r"(?<!^)([A-Z])", r"_\1", name[1:]).lower()


# Where the puzzle screen draws and its sheets' cells (game/puzzle_layout.h),
# and the run's count of gates, one emblem a gate (game/model/run_generator.h).
SCREEN = SimpleNamespace(
    **read_constants("game/model/run_generator.h"), **read_constants("game/puzzle_layout.h")
)

# The palette, 0xRRGGBB by C++ name (game/palette.h), as (r, g, b) by the
# generator's names.
PALETTE = {
    snake_case(name): ((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)
    for name, rgb in read_constants("game/palette.h").items()
}
