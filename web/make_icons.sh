#!/usr/bin/env bash
# make_icons.sh [FOLDER]: the page's icons for installing it as an app, made
# from the game's own icon (content/icon.png, the first gate's medallion) by
# whole multiples of its 16-pixel drawing, nearest neighbour, so that every
# pixel of the art stays square. Writes them into FOLDER (web/icons/ by
# default), where they are kept; the test web.icons makes them again and
# compares. Needs ImageMagick.
#   icon-192.png, icon-512.png    the medallion alone, on nothing
#   icon-maskable-512.png         on the game's ink, inside the round middle
#                                 that every launcher's mask leaves whole
#   apple-touch-icon.png          180 pixels on ink, which iOS rounds itself
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
readonly ROOT
readonly OUT="${1:-$ROOT/web/icons}"
readonly ICON="$ROOT/content/icon.png"
# The drawing's own size, and the game's ink (kInk in game/palette.h).
readonly ART=16
ink="#$(sed -nE 's/^constexpr unsigned int kInk = 0x([0-9A-Fa-f]{6});.*/\1/p' \
  "$ROOT/game/palette.h")"
readonly ink
[ "$ink" != "#" ] || { echo "no kInk in game/palette.h" >&2; exit 1; }

mkdir -p "$OUT"
# Metadata such as the time of writing would make every run's bytes differ.
readonly PLAIN=(-strip -define "png:exclude-chunks=date,time")

# alone SIZE FILE: the medallion at SIZE, on nothing.
alone() {
  convert "$ICON" -sample "$1x$1" "${PLAIN[@]}" "PNG32:$OUT/$2"
}

# on_ink SIZE ART_SIZE FILE: the medallion at ART_SIZE, centred on SIZE of ink.
on_ink() {
  convert -size "$1x$1" "xc:$ink" "(" "$ICON" -sample "$2x$2" ")" -gravity center -composite \
    -alpha off "${PLAIN[@]}" "PNG24:$OUT/$3"
}

alone 192 icon-192.png
alone 512 icon-512.png
# A mask may keep no more than the circle of 80 % of the side: the round
# medallion at 24 times (384 of 512) stands inside it.
on_ink 512 $((ART * 24)) icon-maskable-512.png
on_ink 180 $((ART * 10)) apple-touch-icon.png
