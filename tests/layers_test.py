#!/usr/bin/python3
"""tests/layers.py catches each way of crossing a layer, and each game action
the framework names, once, in a small tree that is otherwise clean, and
passes the clean tree and the real one."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = importlib.util.spec_from_file_location("layers", os.path.join(HERE, "layers.py"))
layers = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(layers)

# A tree that keeps to its layers, in each way a layer may reach another.
CLEAN = {
    "game/model/lock_puzzle.h": "#pragma once\n#include <vector>\n",
    "game/model/lock_puzzle.cpp": '#include "game/model/lock_puzzle.h"\n',
    "game/model/random.cpp": '#include "random.h"\n#include <random>\n',
    "game/model/random.h": "#pragma once\n",
    "framework/screen.h": "#pragma once\n#include <SDL.h>\n#include <SDL2/SDL_mixer.h>\n",
    "framework/graphics.cpp": '// Unlike #include "game/palette.h", the colours come in.\n'
    '#include "framework/screen.h"\n',
    # Words of the game's actions that are SDL's, a pointer's, or a comment's.
    "framework/game.cpp": '#include "framework/screen.h"\n'
    "// A right click may undo, redo or reset: the game says which.\n"
    'void init() { SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"); }\n'
    "void quit() { window_.reset(); screen->reset(); }\n"
    '/* "Hint" is the page\'s. */ const char* kTitle = "Talmeth";\n',
    "game/palette.h": "#pragma once\n",
    "game/puzzle_screen.cpp": '#include "framework/screen.h"\n'
    '#include "game/model/lock_puzzle.h"\n#include "game/palette.h"\n#include <SDL.h>\n',
    "game/driving/trail_player.h": '#include "game/palette.h"\n#include "framework/screen.h"\n',
    "tools/screenshots.cpp": '#include "game/driving/trail_player.h"\n#include "game/model/random.h"\n',
    "bench/piloted_game.h": '#include "game/driving/trail_player.h"\n',
    "bench/frame_cost.cpp": '#include "bench/piloted_game.h"\n',
    "tests/lock_testing.h": '#include "game/model/lock_puzzle.h"\n',
    "tests/puzzle_screen_test.cpp": '#include "tests/lock_testing.h"\n'
    '#include "game/driving/trail_player.h"\n#include <SDL.h>\n',
}

# Each fault once: a file of the clean tree gains one line, its line 3.
FAULTS = (
    ("the framework includes a screen", "framework/graphics.cpp",
     '#include "game/puzzle_screen.h"'),
    ("the framework includes the model", "framework/screen.h",
     '#include "game/model/lock_puzzle.h"'),
    ("the framework reaches the game by a relative path", "framework/graphics.cpp",
     '#include "../game/palette.h"'),
    ("the model includes SDL", "game/model/lock_puzzle.cpp", "#include <SDL.h>"),
    ("the model includes SDL by its folder", "game/model/random.cpp",
     "#include <SDL2/SDL_timer.h>"),
    ("the model includes SDL in quotes", "game/model/random.h", '#include "SDL_stdinc.h"'),
    ("the model reads the clock", "game/model/random.cpp", "#include <chrono>"),
    ("the model reads the C clock", "game/model/lock_puzzle.h", "#include <ctime>"),
    ("the model starts a thread", "game/model/random.cpp", "#include <thread>"),
    ("the model takes a lock", "game/model/lock_puzzle.cpp", "#include <mutex>"),
    ("the model waits for a result from elsewhere", "game/model/lock_puzzle.h",
     "#include <future>"),
    ("the model starts a thread of the system's", "game/model/random.h", "#include <pthread.h>"),
    ("the model includes the framework", "game/model/lock_puzzle.h",
     '#include "framework/screen.h"'),
    ("the model includes a screen", "game/model/lock_puzzle.cpp", '#include "game/palette.h"'),
    ("the model includes a screen from beside it", "game/model/random.cpp",
     '#include "../palette.h"'),
    ("a tool includes a test's helper", "tools/screenshots.cpp", '#include "tests/lock_testing.h"'),
    ("a benchmark includes a test's helper", "bench/piloted_game.h",
     '#  include "tests/lock_testing.h"'),
    ("the driving code includes a test's helper", "game/driving/trail_player.h",
     '#include "tests/lock_testing.h"'),
    ("a screen includes what drives the game", "game/puzzle_screen.cpp",
     '#include "game/driving/trail_player.h"'),
    ("the framework labels a button with a game action", "framework/graphics.cpp",
     'const char* kTouchLabel = "Undo";'),
    ("the framework words a control", "framework/game.cpp",
     'std::string line = name + ": reset lock";'),
    ("the framework names a button after a game action", "framework/screen.h",
     "enum class Button { Up, Hint };"),
    ("the framework declares a game action", "framework/graphics.cpp", "void redo_shift();"),
    ("the framework names a game action in CamelCase", "framework/game.cpp",
     "bool ShowUndo(int button);"),
)


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as file:
            file.write(text)


def exit_status(root):
    """What tests/layers.py answers for the tree, its report left unprinted."""
    with contextlib.redirect_stdout(io.StringIO()):
        return layers.main(["layers.py", root])


def with_line_3(text, line):
    lines = text.splitlines(keepends=True)
    lines += ["\n"] * max(0, 2 - len(lines))
    return "".join(lines[:2] + [line + "\n"] + lines[2:])


class LayersTest(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            self.assertEqual(layers.faults(root), [])
            self.assertEqual(exit_status(root), 0)

    def test_each_fault_is_named_by_file_and_line(self):
        for name, path, line in FAULTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                files = dict(CLEAN)
                files[path] = with_line_3(files[path], line)
                write_tree(root, files)
                found = layers.faults(root)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(f"{path}:3: "), found[0])
                self.assertEqual(exit_status(root), 1)

    def test_an_empty_tree_fails(self):
        # A root that holds none of the folders is a wrong path, not a clean tree.
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(exit_status(root), 1)

    def test_the_real_tree_keeps_to_its_layers(self):
        self.assertEqual(layers.faults(os.path.dirname(HERE)), [])


if __name__ == "__main__":
    unittest.main()
