#!/usr/bin/env python3
"""Every link and picture in the project's Markdown leads to a file of the
repository (and to a heading that exists, where it names one), and no text
there names a path outside the repository: a reader of a clone, a release or
a fork has only what the repository holds."""

import os
import re
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)|<img[^>]*\bsrc=\"([^\"]+)\"")
# A path that climbs out of the folder it is written in, or an absolute path
# of this machine's checkout, in prose or in code.
OUTSIDE = re.compile(r"(?<![\w.])\.\./\.\./|(?<![\w.])\.\./shared/|/work/")


def anchor(heading):
    """The fragment a Markdown heading is linked by, as code forges make it."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def problems(path, text, exists, headings_of):
    """Each link of `text` (the file at `path`, relative to the root) that
    leads nowhere, and each path outside the repository it names."""
    found = []
    folder = os.path.dirname(path)
    for number, line in enumerate(text.splitlines(), 1):
        for match in LINK.finditer(line):
            target = match.group(1) or match.group(2)
            if re.match(r"[a-z]+:", target):
                continue
            file, _, fragment = target.partition("#")
            resolved = os.path.normpath(os.path.join(folder, file)) if file else path
            if resolved.startswith(".."):
                found.append(f"{path}:{number}: {target} is outside the repository")
            elif not exists(resolved):
                found.append(f"{path}:{number}: {target} does not exist")
            elif fragment and resolved.endswith(".md") and fragment not in headings_of(resolved):
                found.append(f"{path}:{number}: {target} names no heading of {resolved}")
        if OUTSIDE.search(LINK.sub("", line)):
            found.append(f"{path}:{number}: names a path outside the repository")
    return found


def headings(text):
    return {anchor(line.lstrip("#")) for line in text.splitlines() if line.startswith("#")}


class FixtureTest(unittest.TestCase):
    FILES = {
        "README.md": "# Talmeth\n## How to play\n",
        "docs/web.md": "# The page\n",
        "docs/a.png": "",
    }

    def check(self, path, text):
        return problems(
            path,
            text,
            lambda p: p in self.FILES,
            lambda p: headings(self.FILES[p]),
        )

    def test_cases(self):
        cases = [
            ("docs/web.md", "[back](../README.md#how-to-play) ![a](a.png)", 0),
            ("README.md", '<img src="docs/a.png"> [web](docs/web.md) [w](https://x.org/a)', 0),
            ("README.md", "[play](#how-to-play)", 0),
            ("README.md", "[gone](docs/gone.md)", 1),
            ("README.md", "[play](#how-to-win)", 1),
            ("docs/web.md", "[out](../../notes.md)", 1),
            ("README.md", '<img src="docs/b.png">', 1),
            ("README.md", "run `../shared/fresh-machine-check` first", 1),
            ("docs/web.md", "see /work/main/build", 1),
        ]
        for path, text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(len(self.check(path, text)), expected, self.check(path, text))


class RepositoryTest(unittest.TestCase):
    def test_every_link_leads_somewhere_inside(self):
        def read(path):
            with open(os.path.join(ROOT, path), encoding="utf-8") as file:
                return file.read()

        pages = [os.path.join("docs", name) for name in sorted(os.listdir(os.path.join(ROOT, "docs")))
                 if name.endswith(".md")]
        found = []
        for page in ["README.md"] + pages:
            found += problems(
                page,
                read(page),
                lambda p: os.path.exists(os.path.join(ROOT, p)),
                lambda p: headings(read(p)),
            )
        self.assertEqual(found, [], "\n" + "\n".join(found))


if __name__ == "__main__":
    sys.exit(unittest.main())
