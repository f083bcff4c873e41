#!/usr/bin/env bash
# icons_same.sh WORK: the page's icons kept in web/icons/ are, pixel for
# pixel, the ones web/make_icons.sh makes now from the game's icon into
# WORK: a new icon, or a change to the script, needs the icons made again.
# Run from the repository root.
set -uo pipefail
readonly WORK="$1"
rm -rf "$WORK"
web/make_icons.sh "$WORK" || exit 1
status=0
for made in "$WORK"/*.png; do
  name="$(basename "$made")"
  kept="web/icons/$name"
  if [ ! -f "$kept" ]; then
    echo "web/icons/ lacks $name, which web/make_icons.sh makes"
    status=1
    continue
  fi
  differing="$(compare -metric AE "$kept" "$made" null: 2>&1)"
  if [ "$differing" != 0 ]; then
    echo "$kept is not what web/make_icons.sh makes now: $differing pixels differ"
    status=1
  fi
done
for kept in web/icons/*.png; do
  if [ ! -f "$WORK/$(basename "$kept")" ]; then
    echo "$kept is not made by web/make_icons.sh"
    status=1
  fi
done
[ "$status" = 0 ] && echo "the icons in web/icons/ are the ones web/make_icons.sh makes"
exit "$status"
