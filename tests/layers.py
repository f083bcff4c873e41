#!/usr/bin/python3
"""The layers of the code, as the #include lines of a tree show them.

From the bottom up: game/model/ holds the rules of the game, pure C++
without SDL or a clock; framework/ wraps SDL and knows nothing of the game;
the screens in game/ draw the model with the framework; game/driving/ plays the
game from outside, for tests, tools and benchmarks; tools/ and bench/ build
on any of those but not on tests/. A folder's files may include only the folders listed for it (and
any header that is none of the project's), the most specific folder deciding.
The model includes no header of threads either, and the framework's code
names none of the game's actions.

    python3 tests/layers.py [ROOT]

prints every include that crosses a layer the wrong way, and every game
action the framework names, as file:line, and fails when there is one."""

import os
import re
import sys

# The folders whose includes are checked, each with the project folders it
# may include.
MAY_INCLUDE = {
    "game/model": ("game/model",),
    "framework": ("framework",),
    "game": ("game", "game/model", "framework"),
    "game/driving": ("game/driving", "game", "game/model", "framework"),
    "tools": ("tools", "game/driving", "game", "game/model", "framework"),
    "bench": ("bench", "game/driving", "game", "game/model", "framework"),
}
# Every folder that an include can name, however deep in the tree.
PROJECT_FOLDERS = ("game/model", "game/driving", "game", "framework", "tools", "bench", "tests")
# The model draws nothing, plays nothing, reads no clock and starts no
# thread, so that a run is the same from its seed alone and the screens may
# call it on the frame's thread: no header of SDL's, none of time, none of
# threads.
PURE = ("game/model",)
CLOCK_HEADERS = ("chrono", "ctime", "time.h", "sys/time.h")
THREAD_HEADERS = ("thread", "mutex", "shared_mutex", "condition_variable", "future", "atomic",
                  "semaphore", "latch", "barrier", "stop_token", "pthread.h", "threads.h",
                  "stdatomic.h")
# The actions of the game as its code and its texts name them. The framework
# offers buttons, keys and a way for the game to name them; which button
# undoes is the game's to say. Shift and move are left out: the keyboard and
# arithmetic have them too.
GAME_ACTIONS = ("undo", "redo", "hint", "reset")
# Names that are SDL's own, such as SDL_HINT_RENDER_DRIVER, are not the
# framework's words.
FOREIGN_PREFIXES = ("SDL", "Mix_", "IMG_")
WHY = {
    "game/model": "the model is pure C++, beneath the framework and the screens, keeps no time "
    "and runs on one thread",
    "framework": "the framework knows nothing of the game",
    "game": "the game does not hold what drives it from outside",
    "game/driving": "what drives the game serves tests, tools and benchmarks alike",
    "tools": "tools build on the game, never on the tests' helpers",
    "bench": "benchmarks build on the game, never on the tests' helpers",
}

SOURCE_ENDINGS = (".h", ".hpp", ".inc", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(?:SDL2/)?SDL\w*\.h$")


def folder_of(path, folders):
    """The most specific of folders that holds path (relative to the root),
    or None."""
    for folder in sorted(folders, key=len, reverse=True):
        if path.startswith(folder + "/"):
            return folder
    return None


def resolve(root, including, quote, name):
    """The path, from the root, that an include names: a quoted one first
    beside the file that includes it, as the compiler looks."""
    if quote == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if not beside.startswith("..") and os.path.isfile(os.path.join(root, beside)):
            return beside.replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


def faults_of_file(root, path):
    """Every include of one file that crosses its layer, as 'file:line: why'."""
    layer = folder_of(path, MAY_INCLUDE)
    allowed = MAY_INCLUDE[layer]
    faults = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
        for number, line in enumerate(file, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            target = resolve(root, path, quote, name)
            named = folder_of(target, PROJECT_FOLDERS)
            if named is not None and named not in allowed:
                faults.append(f"{path}:{number}: {layer}/ includes {target}: {WHY[layer]}")
            elif layer in PURE and SDL_HEADER.match(name):
                faults.append(f"{path}:{number}: {layer}/ includes SDL's {name}: {WHY[layer]}")
            elif layer in PURE and quote == "<" and name in CLOCK_HEADERS:
                faults.append(
                    f"{path}:{number}: {layer}/ includes the clock's <{name}>: {WHY[layer]}")
            elif layer in PURE and quote == "<" and name in THREAD_HEADERS:
                faults.append(
                    f"{path}:{number}: {layer}/ includes the threads' <{name}>: {WHY[layer]}")
    return faults


# The parts of C++ source that matter to the words it uses: comments and
# include lines (passed over), strings and characters, and names, each name
# with the member access before it.
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/|^[ \t]*#[ \t]*include[^\n]*"
    r'|"(?:\\.|[^"\\\n])*"' r"|'(?:\\.|[^'\\\n])*'"
    r"|(?:(?:\.|->)[ \t]*)?[A-Za-z_]\w*",
    re.S | re.M)
WORD = re.compile(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+")


def words_of(token):
    """The words of a string or a name, lower-case: snake_case, CamelCase and
    SHOUTING split alike."""
    return [word.lower() for word in WORD.findall(token)]


def named_actions(token):
    """The game's actions a token of code names: in a string, any; in a name,
    any but in SDL's names and in members reached with . or -> (a pointer's
    reset() is the standard library's)."""
    if token.startswith(("//", "/*")) or token.lstrip().startswith("#"):
        return []
    if not token.startswith(('"', "'")) and token.startswith((".", "->") + FOREIGN_PREFIXES):
        return []
    return [word for word in words_of(token) if word in GAME_ACTIONS]


def action_faults_of_file(root, path):
    """Every game action that a framework file's code names, as 'file:line:
    why'; what its comments say is left to its readers."""
    if folder_of(path, MAY_INCLUDE) != "framework":
        return []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
        text = file.read()
    faults = []
    for match in TOKEN.finditer(text):
        token = match.group(0)
        for word in named_actions(token):
            number = text.count("\n", 0, match.start()) + 1
            faults.append(f"{path}:{number}: framework/ names the game's action {word!r} in "
                          f"{token.strip()}: {WHY['framework']}")
    return faults


def sources(root):
    """The C and C++ files of the checked folders, from the root."""
    found = []
    for folder in sorted(MAY_INCLUDE):
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.relpath(os.path.join(directory, name), root)
                    found.append(path.replace(os.sep, "/"))
    return sorted(set(found))


def faults(root):
    return [
        fault for path in sources(root)
        for fault in faults_of_file(root, path) + action_faults_of_file(root, path)
    ]


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = faults(root)
    for fault in found:
        print(fault)
    checked = len(sources(root))
    print(f"{checked} files checked, {len(found)} includes across a layer or game actions named")
    return 1 if found or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
