#!/usr/bin/env python3
"""Writes a zip of one folder that is the same bytes whoever makes it, where
and when: entries in sorted order, the folder itself as the only top-level
entry, every time the commit's (SOURCE_DATE_EPOCH), no owners, and modes
fixed by name (folders and Windows programs 755, everything else 644).

    release_zip.py ZIP FOLDER

Without SOURCE_DATE_EPOCH the entries keep their files' own times.
"""

import os
import stat
import sys
import time
import zipfile

# DOS times, which zip keeps, start in 1980 and have two-second steps.
EARLIEST = (1980, 1, 1, 0, 0, 0)


def entry_time(path):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch else int(os.stat(path).st_mtime)
    return max(EARLIEST, time.gmtime(seconds)[:6])


def entry(name, path):
    info = zipfile.ZipInfo(name, entry_time(path))
    info.create_system = 3  # Unix, so that unzip applies the modes below
    if os.path.isdir(path):
        info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10  # MS-DOS directory bit
    else:
        program = name.endswith(".exe")
        info.external_attr = (stat.S_IFREG | (0o755 if program else 0o644)) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def names(folder):
    top = os.path.basename(os.path.normpath(folder))
    parent = os.path.dirname(os.path.normpath(folder))
    found = [top + "/"]
    for root, dirs, files in os.walk(folder):
        relative = os.path.relpath(root, parent)
        found += [f"{relative}/{d}/" for d in dirs]
        found += [f"{relative}/{f}" for f in files]
    return parent, sorted(found)


def main(zip_path, folder):
    parent, entries = names(folder)
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in entries:
            path = os.path.join(parent, name)
            info = entry(name, path)
            if name.endswith("/"):
                archive.writestr(info, b"")
            else:
                with open(path, "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)
    os.replace(partial, zip_path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2])
