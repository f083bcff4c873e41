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

missing=0
for file in games/talmeth share/games/talmeth/title.png share/games/talmeth/music.ogg \
  share/games/talmeth/icon.png share/applications/talmeth.desktop \
  share/metainfo/org.talmeth.talmeth.metainfo.xml share/man/man6/talmeth.6.gz \
  share/doc/talmeth/copyright share/doc/talmeth/FONTS-LICENSE.txt \
  share/doc/talmeth/gamecontrollerdb.LICENSE.txt; do
  [ -e "$WORK/staging/$file" ] || { echo "FAILED: $file was not installed" >&2; missing=1; }
done
for size in 16 22 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/talmeth.png"
  [ -e "$WORK/staging/$icon" ] || { echo "FAILED: $icon was not installed" >&2; missing=1; }
done
[ "$missing" = 0 ] || exit 1

mv "$WORK/staging" "$WORK/moved"
mkdir "$WORK/home"
"$HERE/title_check.sh" "$WORK/moved/share/games/talmeth" "$WORK/home" "$WORK/moved/games/talmeth"
