#!/usr/bin/python3
"""Writes the text for players from the one place it is kept, README.md: the
paragraph under its title and its "How to play" section. From them come
packaging/windows/HOW-TO-PLAY.txt (the Windows zip's, which speaks of Windows
alone), the DESCRIPTION and CONTROLS of the manual page packaging/talmeth.6.in
and the description of the AppStream data packaging/talmeth.metainfo.xml.in.
All three are committed, so that building
and packaging need nothing but CMake; "--check" writes nothing and fails when
one of them is not what README.md makes, as the test player-text.up-to-date
does. CMake fills in @PROJECT_VERSION@ when it configures them."""

import argparse
import difflib
import html
import os
import re
import sys
import tempfile
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = "README.md"
HOW_TO_PLAY = "packaging/windows/HOW-TO-PLAY.txt"
MANUAL = "packaging/talmeth.6.in"
METAINFO = "packaging/talmeth.metainfo.xml.in"

WIDTH = 76
SECTION = "How to play"
# Which of the section's parts the manual page carries where; the zip's text
# carries them all, the software centre only the game and its controls.
MANUAL_DESCRIPTION = (SECTION, "The gates")
MANUAL_CONTROLS = ("Keyboard", "Game controllers")
METAINFO_CONTROLS = MANUAL_CONTROLS

# Only for the zip: the README tells a player of the zip nothing about
# unpacking it, and the licences named are the files beside talmeth.exe
# (cmake/Windows.cmake copies them there).
STARTING = (
    "The zip holds one folder, Talmeth-@PROJECT_VERSION@. Extract the whole zip"
    ' (right-click it, "Extract All...") and double-click talmeth.exe in that folder;'
    " nothing needs installing. The content folder must stay beside talmeth.exe: the"
    " game reads its pictures, sounds and music from it. Windows SmartScreen may warn"
    ' about a program from the internet: choose "More info", then "Run anyway".'
)
LICENCES = (
    "The game is under the zlib licence (LICENSE.txt). FONTS-LICENSE.txt covers the"
    " bitmap fonts it carries, gamecontrollerdb.LICENSE.txt the built-in controller"
    " mappings, and LIBRARIES-LICENSE.txt the libraries built into talmeth.exe (SDL2,"
    " SDL2_image, SDL2_mixer and what they and the compiler's runtime carry)."
)

# The zip's text is read by a Windows player, to whom the other platforms'
# ways (a .deb, a browser) are no help: a sentence, list item or table row
# that names another platform is left out whole, and "on Windows", said of
# a key, goes without saying.
OTHER_PLATFORMS = re.compile(r"\bLinux\b|\bDebian\b|\.deb\b|\bbrowser\b|\bweb page\b")
ON_WINDOWS = re.compile(r" on Windows\b")
SENTENCE_END = re.compile(r"(?<=[.!?])\s+(?=[A-Z])")

# The README's few characters beyond ASCII, as plain text and as troff write
# them; any other stops the generator rather than reach Notepad as mojibake.
WIDE_CHARACTERS = {"\u2212": ("-", r"\-")}
BOLD = re.compile(r"\*\*([^*]+)\*\*")


class ReadmeError(ValueError):
    pass


def check_inline(text):
    """The README's text may be bold and nothing else: any other markup would
    reach the player as it is written."""
    rest = BOLD.sub(r"\1", text)
    for mark in ("*", "`", "[", "<"):
        if mark in rest:
            raise ReadmeError(f"{SECTION}: markup {mark!r} that plain text cannot show: {text}")
    for char in rest:
        if ord(char) > 127 and char not in WIDE_CHARACTERS:
            raise ReadmeError(f"{SECTION}: no plain-text form for {char!r} in: {text}")
    return text


def parse_blocks(lines):
    """Markdown's paragraphs, lists (an item's further lines indented), two-column
    tables and ### headings, as ("paragraph", text), ("list", [text]),
    ("table", [(left, right)]) and ("heading", text)."""
    blocks = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
        elif line.startswith("### "):
            blocks.append(("heading", line[4:].strip()))
            i += 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
                if len(cells) != 2:
                    raise ReadmeError(f"{SECTION}: a table of two columns only: {lines[i]}")
                rows.append(tuple(check_inline(cell) for cell in cells))
                i += 1
            if len(rows) < 3 or set(rows[1][0] + rows[1][1]) != {"-"}:
                raise ReadmeError(f"{SECTION}: a table needs a header, its rule and rows")
            blocks.append(("table", [rows[0]] + rows[2:]))
        elif line.startswith("- "):
            items = []
            while i < len(lines) and (lines[i].startswith("- ") or lines[i].startswith("  ")):
                if lines[i].startswith("- "):
                    items.append(lines[i][2:].strip())
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            blocks.append(("list", [check_inline(item) for item in items]))
        else:
            words = []
            while i < len(lines) and lines[i].strip() and not lines[i].startswith(("- ", "|", "#")):
                words.append(lines[i].strip())
                i += 1
            if not words:
                raise ReadmeError(f"{SECTION}: cannot read: {line}")
            blocks.append(("paragraph", check_inline(" ".join(words))))
    return blocks


def write_whole(path, text):
    """Writes the file whole or not at all: an interrupted run must not
    leave a cut file behind that looks up to date."""
    folder, name = os.path.split(path)
    descriptor, partial = tempfile.mkstemp(prefix=f".{name}.", dir=folder)
    try:
        with os.fdopen(descriptor, "w", encoding="utf-8") as file:
            file.write(text)
            file.flush()
            os.fsync(file.fileno())
        os.chmod(partial, 0o644)
        os.replace(partial, path)
    except BaseException:
        os.unlink(partial)
        raise


def read_readme(text):
    """(the paragraph under the title, {part: blocks}), the parts in README
    order, the first named after the section itself."""
    lines = text.splitlines()
    if not lines or not lines[0].startswith("# "):
        raise ReadmeError("README.md: no title line")
    lead = []
    for line in lines[2:]:
        if not line.strip():
            break
        lead.append(line.strip())
    if f"## {SECTION}" not in lines:
        raise ReadmeError(f"README.md: no section {SECTION}")
    start = lines.index(f"## {SECTION}") + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("## ")), len(lines))
    # A comment there speaks to whoever edits the README, not to players.
    section = re.sub(r"<!--.*?-->\n", "", "\n".join(lines[start:end]) + "\n", flags=re.DOTALL)
    parts = {SECTION: []}
    current = parts[SECTION]
    for block in parse_blocks(section.splitlines()):
        if block[0] == "heading":
            current = parts.setdefault(block[1], [])
        else:
            current.append(block)
    return check_inline(" ".join(lead)), parts


def chosen(parts, names):
    missing = [name for name in names if name not in parts]
    if missing:
        raise ReadmeError(f"{SECTION}: no part named {', '.join(missing)}")
    return [(name, parts[name]) for name in names]


def plain(text):
    text = BOLD.sub(r"\1", text)
    return "".join(WIDE_CHARACTERS.get(char, (char,))[0] for char in text)


def sentence(text):
    """A table's cell standing alone: capital first, full stop last."""
    text = text[0].upper() + text[1:]
    return text if text.endswith(".") else text + "."


def fill(text, indent="", first=None):
    return textwrap.fill(
        text,
        WIDTH,
        initial_indent=indent if first is None else first,
        subsequent_indent=indent,
        break_long_words=False,
        break_on_hyphens=False,
    )


def text_heading(title, underline):
    return f"{title}\n{underline * len(title)}"


def text_table(rows):
    """Two aligned columns, the right one wrapped under itself."""
    left = max(len(plain(row[0])) for row in rows) + 2
    lines = []
    for first, second in rows:
        wrapped = textwrap.wrap(plain(second), WIDTH - left, break_on_hyphens=False)
        lines.append(plain(first).ljust(left) + wrapped[0])
        lines.extend(" " * left + line for line in wrapped[1:])
    return "\n".join(lines)


def text_block(block):
    kind, body = block
    if kind == "paragraph":
        return fill(plain(body))
    if kind == "list":
        return "\n".join(fill(plain(item), "  ", "- ") for item in body)
    return text_table(body)


def for_windows(text):
    """The text without the sentences that name another platform; None when
    none is left."""
    kept = [part for part in SENTENCE_END.split(text) if not OTHER_PLATFORMS.search(part)]
    return ON_WINDOWS.sub("", " ".join(kept)) if kept else None


def windows_block(block):
    kind, body = block
    if kind == "paragraph":
        text = for_windows(body)
        return (kind, text) if text else None
    if kind == "list":
        items = [item for item in map(for_windows, body) if item]
        return (kind, items) if items else None
    rows = [row for row in body if all(map(for_windows, row))]
    return (kind, [tuple(map(for_windows, row)) for row in rows]) if len(rows) > 1 else None


def windows_parts(lead, parts):
    """The lead and the parts as a Windows player reads them: what names
    another platform left out, and a part left empty left out too."""
    kept = {}
    for name, blocks in parts.items():
        windows = [block for block in map(windows_block, blocks) if block]
        if windows:
            kept[name] = windows
    return for_windows(lead), kept


def how_to_play_text(lead, parts):
    chunks = [text_heading("Talmeth", "="), "Version @PROJECT_VERSION@", fill(plain(lead))]
    chunks += [text_heading("Starting", "-"), fill(STARTING)]
    for name, blocks in parts.items():
        chunks.append(text_heading(name, "-"))
        chunks.extend(text_block(block) for block in blocks)
    chunks += [text_heading("Licences", "-"), fill(LICENCES)]
    return "\n\n".join(chunks) + "\n"


def troff(text):
    """Escaped for troff, bold as \\fB...\\fR, wrapped, and no line taken for
    a request."""
    text = text.replace("\\", r"\e")
    text = "".join(WIDE_CHARACTERS.get(char, (None, char))[1] for char in text)
    text = BOLD.sub(r"\\fB\1\\fR", text)
    lines = textwrap.wrap(text, WIDTH, break_long_words=False, break_on_hyphens=False)
    return "\n".join(r"\&" + line if line.startswith((".", "'")) else line for line in lines)


def troff_block(block):
    kind, body = block
    if kind == "paragraph":
        return ".PP\n" + troff(body)
    if kind == "list":
        return "\n".join(".IP \\(bu 2\n" + troff(item) for item in body)
    # A row is a tag and its paragraph, which need no header row over them.
    return "\n".join(
        f".TP\n{troff(f'**{left}**')}\n{troff(sentence(right))}" for left, right in body[1:]
    )


def troff_parts(parts, first_untitled):
    lines = []
    for index, (name, blocks) in enumerate(parts):
        if index or not first_untitled:
            lines.append(f".SS {name}")
        lines.extend(troff_block(block) for block in blocks)
    # A heading starts a paragraph of its own; a .PP after it is one too many.
    return re.sub(r"^(\.S[HS] .*\n)\.PP\n", r"\1", "\n".join(lines), flags=re.MULTILINE)


def manual_page(current, lead, parts):
    """The page with the bodies of DESCRIPTION and CONTROLS made anew, the
    other sections as they are."""
    bodies = {
        "DESCRIPTION": troff(lead) + "\n" + troff_parts(chosen(parts, MANUAL_DESCRIPTION), True),
        "CONTROLS": troff_parts(chosen(parts, MANUAL_CONTROLS), False),
    }
    sections = re.split(r"^(?=\.SH )", current, flags=re.MULTILINE)
    for index, section in enumerate(sections):
        name = section.split("\n", 1)[0][4:].strip('"')
        if name in bodies:
            sections[index] = f".SH {name}\n{bodies.pop(name)}\n"
    if bodies:
        raise ReadmeError(f"{MANUAL}: no section {', '.join(bodies)}")
    return "".join(sections)


def xml_text(text, indent, first=None):
    return textwrap.fill(
        html.escape(BOLD.sub(r"\1", text), quote=False),
        100,
        initial_indent=indent if first is None else first,
        subsequent_indent=indent,
        break_long_words=False,
        break_on_hyphens=False,
    )


def metainfo(current, lead, parts):
    """The component's description: the game and its controls, in the <p>,
    <ul> and <li> that AppStream allows there."""
    lines = ["    <p>", xml_text(lead, "      "), "    </p>"]
    for name, blocks in chosen(parts, METAINFO_CONTROLS):
        lines.append(xml_text(f"{name}:", "    <p>") + "</p>")
        for kind, body in blocks:
            if kind == "paragraph":
                lines += ["    <p>", xml_text(body, "      "), "    </p>"]
            elif kind == "table":
                lines.append("    <ul>")
                lines += [
                    xml_text(f"{sentence(left)[:-1]}: {right}", " " * 8, "      <li>") + "</li>"
                    for left, right in body[1:]
                ]
                lines.append("    </ul>")
    description = re.compile(r"(?<=\n  <description>\n).*?(?=\n  </description>\n)", re.DOTALL)
    if not description.search(current):
        raise ReadmeError(f"{METAINFO}: no component description")
    return description.sub(lambda _: "\n".join(lines), current, count=1)


def outputs(read):
    """{path: text} of every file written, read(path) giving a file's text."""
    lead, parts = read_readme(read(README))
    return {
        HOW_TO_PLAY: how_to_play_text(*windows_parts(lead, parts)),
        MANUAL: manual_page(read(MANUAL), lead, parts),
        METAINFO: metainfo(read(METAINFO), lead, parts),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true", help="write nothing; fail on a difference")
    args = parser.parse_args()

    def read(path):
        with open(os.path.join(ROOT, path), encoding="utf-8") as file:
            return file.read()

    try:
        written = outputs(read)
    except ReadmeError as error:
        print(error, file=sys.stderr)
        return 1
    stale = []
    for path, text in written.items():
        if read(path) == text:
            continue
        if args.check:
            stale.append(path)
            old, new = read(path).splitlines(True), text.splitlines(True)
            sys.stdout.writelines(difflib.unified_diff(old, new, path, f"{path} from {README}"))
        else:
            write_whole(os.path.join(ROOT, path), text)
            print(f"wrote {path}")
    if stale:
        print(f"\n{', '.join(stale)}: not what {README} makes.")
        print("Run tools/player_text.py and commit what it writes.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
