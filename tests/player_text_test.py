#!/usr/bin/python3
"""The copies of the text for players that tools/player_text.py writes name
every keyboard key as the keyboard does, never by the name of the controller
button it stands for in the game's input (the "Hold A" and "Select" that the
zip's text once told players to press), the zip's text names only the
licence files the zip holds, and the zip's text leaves out what speaks of
another platform than Windows."""

import importlib.util
import os
import re
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HOW_TO_PLAY = "packaging/windows/HOW-TO-PLAY.txt"
OUTPUTS = (HOW_TO_PLAY, "packaging/talmeth.6.in", "packaging/talmeth.metainfo.xml.in")

# Outside the parts about controllers: a button name that is no key, a letter
# that is no key of the game's, a letter held that is not a shift key, and a
# letter with the game's meaning of its button in brackets.
MISNAMINGS = (
    re.compile(r"\b(?:Select|Start|Back)\b"),
    re.compile(r"\b[BRY]\b"),
    re.compile(r"\b[Hh]old(?:ing)?\s+[A-Y]\b"),
    re.compile(r"\b[A-Y]\s*\((?:hold|shift|undo|reset)"),
)

# Where each file's parts begin: the zip's underlined headings, the manual's
# sections and subsections, the description's "<p>Name:</p>".
HEADINGS = {
    ".txt": r"^(.+)\n[-=]+$",
    ".6.in": r"^\.S[HS] (.+)$",
    ".xml.in": r"^\s*<p>([^<]*):</p>$",
}


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as file:
        return file.read()


def sections(path):
    """{heading: text} of a file's parts, the AppStream data's description
    alone."""
    text = read(path)
    if path.endswith(".xml.in"):
        text = re.search(r"<description>(.*?)</description>", text, re.DOTALL).group(1)
    pattern = next(HEADINGS[end] for end in HEADINGS if path.endswith(end))
    pieces = re.split(pattern, text, flags=re.MULTILINE)
    if path.endswith(".6.in"):
        # The requests' own names (.B, .TP) are no words of the page.
        pieces = [re.sub(r"^\.[A-Z]+\b", "", piece, flags=re.MULTILINE) for piece in pieces]
    return dict(zip(["(top)"] + pieces[1::2], pieces[0::2]))


def misnamings(text):
    return [match.group(0) for pattern in MISNAMINGS for match in pattern.finditer(text)]


class PlayerTextTest(unittest.TestCase):
    def test_misnamings_are_told_from_key_names(self):
        cases = (
            ("Hold A and press a direction to shift", True),
            ("B undoes the last shift or reset", True),
            ("Select puts the lock back as the gate began", True),
            ("A (hold to shift)       Space, Z, keypad 2", True),
            ("Start                   Enter", True),
            ("L, R                    left shift, right shift", True),
            ("Hold \\fBSpace\\fR (or Z) and press an arrow key", False),
            ("Move the cursor with the arrow keys (or W, A, S, D)", False),
            ("\\fBX\\fR undoes the last shift; \\fBTab\\fR puts the lock back", False),
            ("any of the keys above, or Return, K, C, L, V, keypad 4, 5", False),
        )
        for text, misnamed in cases:
            with self.subTest(text=text):
                self.assertEqual(bool(misnamings(text)), misnamed)

    def test_keys_are_named_as_keys(self):
        for path in OUTPUTS:
            with self.subTest(path=path):
                keyboard = {
                    heading: text
                    for heading, text in sections(path).items()
                    if "controller" not in heading.lower()
                }
                self.assertTrue(any("Space" in text for text in keyboard.values()))
                for heading, text in keyboard.items():
                    self.assertEqual(misnamings(text), [], f"{path}, {heading}")

    def test_licences_named_are_in_the_zip(self):
        # The zip's own test checks that the texts the build copies are in it.
        windows = read("cmake/Windows.cmake")
        shipped = {os.path.basename(path) for path in re.findall(r"[\w./{}$-]+\.txt", windows)}
        named = set(re.findall(r"[\w.-]+\.txt", sections(HOW_TO_PLAY)["Licences"]))
        self.assertTrue(named)
        self.assertLessEqual(named, shipped)


def player_text():
    spec = importlib.util.spec_from_file_location(
        "player_text", os.path.join(ROOT, "tools", "player_text.py")
    )
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class WindowsTextTest(unittest.TestCase):
    def test_what_names_another_platform_is_left_out(self):
        # The text, and what is left of it for Windows (None: nothing).
        cases = (
            (
                "To quit, close the window (Alt+F4 on Windows). Full screen has nothing to"
                " click. In a browser, close the page. Nothing is saved.",
                "To quit, close the window (Alt+F4). Full screen has nothing to click."
                " Nothing is saved.",
            ),
            ("Linux: any distribution with SDL2, which the .deb package brings.", None),
            ("A current web browser, for the web page.", None),
            ("Install the Debian package.", None),
            ("Windows 10 or later, 64-bit.", "Windows 10 or later, 64-bit."),
            ("Hold **Space** (or Z). Press X (UNDO 3).", "Hold **Space** (or Z). Press X (UNDO 3)."),
        )
        tool = player_text()
        for text, windows in cases:
            with self.subTest(text=text):
                self.assertEqual(tool.for_windows(text), windows)

    def test_a_part_left_empty_goes(self):
        tool = player_text()
        parts = {
            "How to play": [("paragraph", "Press F. In a browser, close the page.")],
            "Keys": [("table", [("action", "keys"), ("quit", "close the web page")])],
            "Needs": [("list", ["Windows 10.", "Linux, with the .deb."]), ("paragraph", "A key.")],
        }
        lead, kept = tool.windows_parts("A game for the desktop.", parts)
        self.assertEqual(lead, "A game for the desktop.")
        self.assertEqual(
            kept,
            {
                "How to play": [("paragraph", "Press F.")],
                "Needs": [("list", ["Windows 10."]), ("paragraph", "A key.")],
            },
        )


class WriteWholeTest(unittest.TestCase):
    def test_a_file_is_written_whole_or_not_at_all(self):
        tool = player_text()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "out.txt")
            tool.write_whole(path, "first\n")
            with open(path, encoding="utf-8") as file:
                self.assertEqual(file.read(), "first\n")
            # A text that cannot be encoded fails part of the way through, as
            # an interrupted run would: the file keeps what it held.
            with self.assertRaises(UnicodeEncodeError):
                tool.write_whole(path, "second, longer\n" * 1000 + "\udc80")
            with open(path, encoding="utf-8") as file:
                self.assertEqual(file.read(), "first\n")
            self.assertEqual(os.listdir(folder), ["out.txt"], "no partial file is left behind")


if __name__ == "__main__":
    unittest.main()
