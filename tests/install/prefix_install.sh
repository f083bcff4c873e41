#!/usr/bin/env bash
# cmake --install into a prefix, the prefix moved elsewhere as a whole (as when
# the .tar.gz is unpacked), and the game started from a folder of its own:
# it must find its data and show the title screen.
#
#   prefix_install.sh BUILD_DIR
set -euo pipefail

BUILD="$1"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cmake --install "$BUILD" --prefix "$WORK/staging" >"$WORK/install.log"

# shellcheck source=tests/install/installed_files.sh
source "$HERE/installed_files.sh"
talmeth_check_installed "$WORK/staging" || exit 1

mv "$WORK/staging" "$WORK/moved"
mkdir "$WORK/home"
"$HERE/title_check.sh" "$WORK/moved/share/games/talmeth" "$WORK/home" "$WORK/moved/games/talmeth"
