#!/usr/bin/env python3
"""The texts in the Windows zip, as a player opens them in Notepad: every
text file (an entry with no NUL byte that reads as UTF-8) ends each of its
lines with CR LF, no text stands in the zip twice, under one name or
another, and how to play speaks of Windows alone: no .deb, no browser.

    zip_texts.py ZIP
"""

import collections
import posixpath
import re
import sys
import unittest
import zipfile

ZIP = None


def texts(archive):
    """{entry name: text} of the zip's text files."""
    found = {}
    for name in archive.namelist():
        if name.endswith("/"):
            continue
        data = archive.read(name)
        if b"\0" in data:
            continue
        try:
            found[name] = data.decode("utf-8")
        except UnicodeDecodeError:
            continue
    return found


def repeated(texts, key):
    """{key: entry names} of the keys that more than one text shares."""
    places = collections.defaultdict(list)
    for name, text in texts.items():
        places[key(name, text)].append(name)
    return {shared: names for shared, names in places.items() if len(names) > 1}


class ZipTextsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(ZIP) as archive:
            cls.texts = texts(archive)

    def test_the_texts_are_found(self):
        names = {posixpath.basename(name) for name in self.texts}
        self.assertLessEqual({"HOW-TO-PLAY.txt", "LICENSE.txt", "FONTS-LICENSE.txt"}, names)

    def test_every_line_ends_in_cr_lf(self):
        for name, text in self.texts.items():
            with self.subTest(name=name):
                self.assertTrue(text.endswith("\r\n"))
                alone = text.replace("\r\n", "")
                self.assertNotIn("\n", alone)
                self.assertNotIn("\r", alone)

    def test_no_text_twice(self):
        by_name = repeated(self.texts, lambda name, _: posixpath.basename(name))
        by_words = repeated(self.texts, lambda _, text: text.replace("\r\n", "\n"))
        self.assertEqual(by_name, {})
        self.assertEqual(list(by_words.values()), [])

    def test_how_to_play_speaks_of_windows_alone(self):
        (text,) = [text for name, text in self.texts.items() if name.endswith("/HOW-TO-PLAY.txt")]
        elsewhere = re.compile(r"\.deb\b|\bbrowser\b|\bweb\s+page\b|\bLinux\b", re.IGNORECASE)
        self.assertEqual(elsewhere.findall(text), [])
        self.assertIn("talmeth.exe", text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    ZIP = sys.argv.pop(1)
    unittest.main()
