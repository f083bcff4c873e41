#!/usr/bin/env python3
"""Every licence file of a package names only what the package holds, and
where it holds it:

    licence_paths.py zip ZIP [--names NAME...]
    licence_paths.py dir FOLDER [--names NAME...]
    licence_paths.py deb DEB [--names NAME...]
    licence_paths.py --self-test

The licence files are those named LICENSE*, *LICENSE*, COPYING* or copyright.
A path in one (a word with a separator, or the name of a file by a known
ending) must name a file or folder of the package: relative to the licence
file's folder or to the package's top folder, or in a .deb absolute in the
installed system; a bare file name may stand anywhere in the package. A
page's files packed in talmeth.data count as held at their packed paths.
Debian keeps the common licences in /usr/share/common-licenses on every
system, so a .deb may point there. --names lists words that the licence
files together must contain: the notices the package owes."""

import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

# Upstream terms name the sources they were written for (a font's .bdf, a
# library's .h): those endings are no claim of what the package holds.
ENDINGS = ("txt", "png", "wav", "ogg", "exe", "dll", "gz", "in", "xml", "html", "js", "wasm",
           "data", "md", "ico")
DEBIAN_SHARED = "/usr/share/common-licenses/"
WORD = re.compile(r"[^\s\"'(),;<>`]+")


def is_licence(name):
    base = os.path.basename(name)
    return (base.startswith(("LICENSE", "COPYING")) or "LICENSE" in base or base == "copyright"
            or base.startswith("LIBRARIES-"))


def paths_in(text):
    """The words of text that name a file or a folder."""
    for word in WORD.findall(text):
        word = word.rstrip(".:")
        if "://" in word or word.startswith("www.") or "@" in word or not re.search(r"\w", word):
            continue
        ending = word.rsplit(".", 1)[-1] if "." in os.path.basename(word) else ""
        separated = "/" in word or "\\" in word
        if ending in ENDINGS or (separated and (word.endswith(("/", "\\")) or
                                                word.startswith("/"))):
            yield word


def packed_files(top):
    """The page's files packed into talmeth.data, by their packed paths."""
    loader = os.path.join(top, "talmeth.js")
    if not os.path.exists(loader):
        return set()
    with open(loader, encoding="utf-8", errors="replace") as text:
        return {name.lstrip("/") for name in re.findall(r'"filename":\s*"([^"]+)"', text.read())}


def held(top):
    """Every file and folder below top, as paths relative to it."""
    found = set()
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), top).replace(os.sep, "/"))
    return found | packed_files(top)


def problems(top, absolute_root=None, names=()):
    """What the licence files below top name that the package does not hold,
    and the names none of them carries."""
    holds = held(top)
    bare = {path.rsplit("/", 1)[-1] for path in holds}
    found = []
    texts = ""
    for path in sorted(holds):
        if not is_licence(path) or not os.path.isfile(os.path.join(top, path)):
            continue
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as licence:
            text = licence.read()
        texts += text
        here = os.path.dirname(path)
        for named in paths_in(text):
            wanted = named.replace("\\", "/").rstrip("/")
            if "/" not in named and "\\" not in named:
                if wanted not in bare:
                    found.append(f"{path}: names {named}, which the package does not hold")
                continue
            if wanted.startswith("/"):
                if absolute_root is not None and (named.startswith(DEBIAN_SHARED) or
                                                  wanted.lstrip("/") in holds):
                    continue
            elif os.path.normpath(os.path.join(here, wanted)).replace(os.sep, "/") in holds:
                continue
            elif wanted in holds:
                continue
            found.append(f"{path}: names {named}, which the package does not hold there")
    for name in names:
        if name not in texts:
            found.append(f"no licence file names {name}")
    return found


def unpacked(kind, package, into):
    if kind == "zip":
        with zipfile.ZipFile(package) as archive:
            archive.extractall(into)
        entries = os.listdir(into)
        return (os.path.join(into, entries[0]) if len(entries) == 1 else into), None
    if kind == "deb":
        subprocess.run(["dpkg-deb", "-x", package, into], check=True)
        return into, "/"
    return package, None


class Fixtures(unittest.TestCase):
    """The check against small packages made here."""

    def package(self, files):
        folder = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", folder], check=True)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
            with open(os.path.join(folder, path), "w", encoding="utf-8") as out:
                out.write(text)
        return folder

    def test_each_kind_of_wrong_path_is_named(self):
        cases = [
            ("beside, as held", {"LICENSE.txt": "see FONTS-LICENSE.txt", "FONTS-LICENSE.txt": ""},
             []),
            ("in a folder, as held", {"LICENSE.txt": "fonts of content/text.png",
                                      "content/text.png": ""}, []),
            ("a source tree's path", {"LICENSE.txt": "see framework/db.LICENSE.txt",
                                      "db.LICENSE.txt": ""},
             ["LICENSE.txt: names framework/db.LICENSE.txt, which the package does not hold "
              "there"]),
            ("a file not there at all", {"LICENSE.txt": "see FONTS-LICENSE.txt"},
             ["LICENSE.txt: names FONTS-LICENSE.txt, which the package does not hold"]),
            ("a folder of the source", {"LICENSE.txt": "see packaging/ for more"},
             ["LICENSE.txt: names packaging/, which the package does not hold there"]),
            ("an absolute path outside a .deb", {"LICENSE.txt": "in /usr/share/games/x/"},
             ["LICENSE.txt: names /usr/share/games/x/, which the package does not hold there"]),
            ("addresses, licence names, comments", {"LICENSE.txt": "https://x.org/a.txt "
                                                    "zlib/libpng and/or <a@b.c> /* */ /"}, []),
            ("a packed file", {"LICENSE.txt": "content/text.png, packed in talmeth.data",
                               "talmeth.data": "",
                               "talmeth.js": '{"filename": "/content/text.png", "start": 0}'},
             []),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(problems(self.package(files)), expected)

    def test_a_deb_may_point_at_its_own_files_and_debians_licences(self):
        top = self.package({"usr/share/doc/t/copyright":
                            "see /usr/share/doc/t/FONTS-LICENSE.txt and "
                            "/usr/share/common-licenses/CC0-1.0, not /usr/share/doc/renpy/",
                            "usr/share/doc/t/FONTS-LICENSE.txt": ""})
        self.assertEqual(problems(top, "/"), [
            "usr/share/doc/t/copyright: names /usr/share/doc/renpy/, which the package does not "
            "hold there"])

    def test_a_missing_notice_is_named(self):
        top = self.package({"LICENSE.txt": "SDL2 and stb_image"})
        self.assertEqual(problems(top, names=["SDL2", "stb_vorbis"]),
                         ["no licence file names stb_vorbis"])


def main(arguments):
    if arguments == ["--self-test"]:
        unittest.main(argv=[sys.argv[0]], verbosity=2)
        return 0
    kind, package = arguments[0], arguments[1]
    names = arguments[3:] if arguments[2:3] == ["--names"] else []
    with tempfile.TemporaryDirectory() as into:
        top, absolute_root = unpacked(kind, package, into)
        found = problems(top, absolute_root, names)
    for problem in found:
        print(f"FAILED: {problem}", file=sys.stderr)
    if not found:
        print(f"every licence file of {package} names what it holds")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
