#!/usr/bin/env bash
# Starts an installed game in a real X server, from a folder that holds no
# content, and checks that it shows the title screen drawn from its installed
# data with its icon, and reports no file it could not load.
#
#   title_check.sh DATA_DIR START_DIR COMMAND...    runs COMMAND in START_DIR
#   title_check.sh --user USER DATA_DIR COMMAND     runs COMMAND through USER's
#                                                   login shell, in its home
#
# DATA_DIR is the installed data folder, whose title.png the screen must show.
set -uo pipefail

USER_NAME=""
if [ "${1:-}" = "--user" ]; then
  USER_NAME="$2"
  shift 2
fi
DATA_DIR="$1"
shift
if [ -z "$USER_NAME" ]; then
  START_DIR="$1"
  shift
fi
# shellcheck source=tests/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
readonly LOGICAL_W=256 LOGICAL_H=224 SCALE=4 TITLE_H=192 WAIT_LIMIT=60 FUZZ=4%

WORK="$(mktemp -d)"
chmod 755 "$WORK"
XVFB_PID=""
GAME_PID=""
cleanup() {
  stop_processes "$GAME_PID" "$XVFB_PID"
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  if [ -s "$WORK/game.err" ]; then
    echo "standard error of the game:" >&2
    sed 's/^/  | /' "$WORK/game.err" >&2
  fi
  exit 1
}

# Without access control, so that a player's session can use it too.
start_xvfb "$WORK" "$WAIT_LIMIT" -ac || fail "no X server"

# The game's sound goes to SDL's dummy device, so that the music is loaded as
# on a machine with a sound card.
if [ -n "$USER_NAME" ]; then
  su - "$USER_NAME" -c "cd && exec env DISPLAY=$DISPLAY SDL_AUDIODRIVER=dummy $*" \
    >"$WORK/game.out" 2>"$WORK/game.err" &
else
  (cd "$START_DIR" && exec env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy "$@") \
    >"$WORK/game.out" 2>"$WORK/game.err" &
fi
GAME_PID=$!

find_window Talmeth "$WAIT_LIMIT" "$GAME_PID" || fail "no window"

# The title picture as the game draws it: flattened on black, its top part
# above the "Press any key" line.
convert "$DATA_DIR/title.png" -background black -flatten -alpha off "$WORK/expected.png" ||
  fail "cannot read $DATA_DIR/title.png"
started=$SECONDS
while true; do
  read -r x y <<<"$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } END { print x, y }')"
  import -window root "$WORK/root.png" 2>/dev/null &&
    convert "$WORK/root.png" -crop "$((SCALE * LOGICAL_W))x$((SCALE * LOGICAL_H))+$x+$y" +repage \
      -sample "${LOGICAL_W}x${LOGICAL_H}!" -alpha off "$WORK/shot.png" &&
    differing="$(compare -metric AE -fuzz "$FUZZ" \
      "(" "$WORK/shot.png" -crop "${LOGICAL_W}x${TITLE_H}+0+0" +repage ")" \
      "(" "$WORK/expected.png" -crop "${LOGICAL_W}x${TITLE_H}+0+0" +repage ")" null: 2>&1)" &&
    [ "${differing%% *}" = 0 ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before showing the title screen"
  [ $((SECONDS - started)) -lt "$WAIT_LIMIT" ] ||
    fail "the title screen was not shown: ${differing:-no screenshot} pixels differ"
  sleep 0.5
done
echo "the title screen is shown"

# The window's icon, as the desktop shows it: the installed icon.png.
icon_size="$(identify -format '%w x %h' "$DATA_DIR/icon.png")"
icon_property="$(xprop -id "$WINDOW" _NET_WM_ICON)"
[[ "$icon_property" == *"Icon ($icon_size)"* ]] ||
  fail "the window has no $icon_size icon: ${icon_property:0:80}"
echo "the window's icon is the installed $icon_size icon.png"

# The game tries each picture and sound before the frame that shows it, and
# the title's music before its first frame: with the title seen, every line
# about them is on standard error.
if grep -E "^(Unable to load|Couldn't load) " "$WORK/game.err"; then
  fail "some content was not found"
fi
echo "every picture and sound drawn so far was loaded"
