#!/usr/bin/env python3
"""Writes the notices of the libraries that the Windows program and the web
page carry built in, packaging/licences/LIBRARIES-windows.txt and
LIBRARIES-web.txt, from the copyright files of Debian's packages whose
sources the cross builds are made from (scripts/cross-libraries). Run it
after a change of those packages' versions and commit what it writes.

Each part names what it is and where it stands in the package (built into
the program), never a path of a source tree: the packages hold none."""

import os
import subprocess
import sys

DOC = "/usr/share/doc"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "licences")


def paragraphs(path):
    """The paragraphs of a machine-readable copyright file, each a dict of
    its fields, a field's continuation lines joined with line ends, " ." an
    empty line."""
    with open(path, encoding="utf-8") as text:
        blocks = text.read().split("\n\n")
    result = []
    for block in blocks:
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + ("" if line.strip() == "." else line.strip())
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            result.append(fields)
    return result


def version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout.split("+")[0]


def licence_texts(paragraphs_of):
    """Stand-alone License paragraphs by name: their text."""
    texts = {}
    for fields in paragraphs_of:
        if "Files" not in fields and "License" in fields:
            name, _, text = fields["License"].partition("\n")
            if text.strip():
                texts[name.strip()] = text.strip("\n")
    return texts


def stanza(package, files):
    """The paragraph of package's copyright file whose Files field begins
    with files."""
    found = paragraphs(os.path.join(DOC, package, "copyright"))
    for fields in found:
        if fields.get("Files", "").split()[:1] == [files]:
            return fields, licence_texts(found)
    sys.exit(f"{package}: no paragraph for the files {files}")


def part(package, files, what):
    """What the part is, its copyright and the whole text of its licence."""
    fields, texts = stanza(package, files)
    name, _, own_text = fields["License"].partition("\n")
    lines = [f"-- {what}", ""]
    holders = [h.strip() for h in fields.get("Copyright", "").splitlines() if h.strip()]
    lines += ["Copyright " + h for h in holders] + [""]
    if own_text.strip():
        lines += [own_text.strip("\n"), ""]
        return "\n".join(lines)
    lines += [f"Licence: {name.strip()}", ""]
    for single in (n.strip(" ,()") for n in name.replace(" and ", "|").replace(" or ", "|")
                   .split("|")):
        # An alternative whose text Debian keeps only in its own common
        # licences is left to the others that stand beside it.
        if single in texts and "/usr/share/common-licenses" not in texts[single]:
            lines += [f"{single}:", "", texts[single], ""]
    return "\n".join(lines)


SDL_PARTS = [
    ("libsdl2-2.0-0", "*", "SDL2 itself"),
    ("libsdl2-2.0-0", "src/libm/*", "SDL2's mathematical functions"),
    ("libsdl2-2.0-0", "src/render/SDL_yuv_sw.c", "SDL2's YUV conversion"),
    ("libsdl2-2.0-0", "src/stdlib/SDL_qsort.c", "SDL2's sorting function"),
    ("libsdl2-image-2.0-0", "*", "SDL2_image itself"),
    ("libsdl2-image-2.0-0", "stb_image.h", "stb_image, which SDL2_image decodes PNG pictures with"),
    ("libsdl2-mixer-2.0-0", "*", "SDL2_mixer itself"),
    ("libsdl2-mixer-2.0-0", "src/codecs/stb_vorbis/*",
     "stb_vorbis, which SDL2_mixer decodes Ogg Vorbis music with"),
]

WINDOWS_PARTS = [
    ("libsdl2-2.0-0", "include/SDL_hidapi.h", "SDL2's HIDAPI, which reads game controllers"),
    ("mingw-w64-common", "*", "the mingw-w64 runtime"),
    ("mingw-w64-common", "mingw-w64-crt/gdtoa/*", "the mingw-w64 runtime's number formatting"),
    ("mingw-w64-common", "mingw-w64-libraries/winpthreads/*", "winpthreads, mingw-w64's threads"),
    ("mingw-w64-common", "mingw-w64-libraries/winpthreads/include/pthread.h",
     "winpthreads' interface"),
]

WEB_PARTS = [
    ("emscripten", "*", "Emscripten's runtime, in talmeth.js and talmeth.wasm"),
    ("emscripten", "system/lib/libc/musl/*", "musl, Emscripten's C library, in talmeth.wasm"),
]

GCC_RUNTIME = """-- the GCC runtime libraries (libgcc, libstdc++)

They are under the GNU General Public License, version 3, with the GCC
Runtime Library Exception, version 3.1, which lets a program compiled with
GCC carry them under the program's own terms and asks for no notice. The
Exception's text follows, for reference.

"""


def gcc_exception():
    with open(os.path.join(DOC, "gcc-mingw-w64-base", "copyright"), encoding="utf-8") as text:
        whole = text.read()
    start = whole.index("GCC RUNTIME LIBRARY EXCEPTION")
    end = whole.index("\n\n\n", start)
    return whole[start:end].strip("\n") + "\n"


def header(where, builds):
    versions = ", ".join(f"{name} {version(package)}" for name, package in builds)
    return (f"Libraries built into {where}\n"
            f"{'=' * len('Libraries built into ' + where)}\n\n"
            f"Besides the game's own code, {where} carries these libraries, built\n"
            f"from Debian's sources of {versions}.\n"
            "Their copyright notices and licences follow, each for the part it covers.\n\n")


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        out.write(text.rstrip("\n") + "\n")


def main():
    sdl = [("SDL2", "libsdl2-2.0-0"), ("SDL2_image", "libsdl2-image-2.0-0"),
           ("SDL2_mixer", "libsdl2-mixer-2.0-0")]
    windows = header("talmeth.exe", sdl + [("mingw-w64", "mingw-w64-common")])
    windows += "\n".join(part(*p) for p in SDL_PARTS + WINDOWS_PARTS)
    windows += "\n" + GCC_RUNTIME + gcc_exception()
    write("LIBRARIES-windows.txt", windows)
    web = header("the page's program", sdl + [("Emscripten", "emscripten")])
    web += "\n".join(part(*p) for p in SDL_PARTS + WEB_PARTS)
    write("LIBRARIES-web.txt", web)


if __name__ == "__main__":
    main()
