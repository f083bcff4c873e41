# shellcheck shell=bash
# An X server of a test's own, for the scripts that start one, with the
# search for a program's window and the clean-up of the processes they start.
# Source it.
#
# start_xvfb WORK_DIR SECONDS [XVFB_ARGS...]
#   Starts Xvfb on a free display with the screen below, at 24 bits, without
#   TCP and without resets, and the extra arguments; waits up to SECONDS for
#   it to name its display and exports DISPLAY. XVFB_PID is its process, for
#   the caller's clean-up, set even when the start fails. Its log is
#   WORK_DIR/xvfb.log. On failure says why on standard error and returns 1.
#
# A server resets whenever its last connection closes, and a connection
# opened during that reset fails: a test's programs and tools connect one
# after another, often with none of them connected in between (no window
# manager yet, or none at all), so every server a test starts runs with
# -noreset.

# shellcheck source=tests/wait_until.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"

# The screen: room for the game's 1024x896 window, and a full screen of
# another size than the window's. A script may set another before a start.
XVFB_SCREEN_W=1280
XVFB_SCREEN_H=1024

start_xvfb() {
  local work="$1" seconds="$2"
  shift 2
  local display_file="$work/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN_W}x${XVFB_SCREEN_H}x24" -nolisten tcp -noreset "$@" \
    3>"$display_file" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local status=0
  wait_until --while "$XVFB_PID" "$seconds" test -s "$display_file" || status=$?
  case "$status" in
    0)
      DISPLAY=":$(head -n 1 "$display_file")"
      export DISPLAY
      ;;
    1)
      echo "Xvfb named no display within $seconds s" >&2
      return 1
      ;;
    *)
      echo "Xvfb ended: $(cat "$work/xvfb.log")" >&2
      return 1
      ;;
  esac
}

# stop_processes PID...: ends each process that still runs and waits for it;
# empty PIDs are passed over. Safe under set -e: a process that ends on the
# signal, or has just ended by itself, stops nothing after it.
stop_processes() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}

# find_window TITLE SECONDS [PID]: waits up to SECONDS for a window titled
# exactly TITLE and sets WINDOW to its id; with PID, gives up as soon as that
# process has ended. On failure says why on standard error and returns 1.
#
# A search that meets a window going away as it looks (SDL's short-lived
# windows while it sets up OpenGL, Wine's own while a program starts, the
# previous program's as it closes) ends with an X error and finds nothing, so
# it is tried again until the time is up rather than trusted to wait itself.
find_window() {
  local title="$1" seconds="$2" pid="${3:-}" status=0
  WINDOW=""
  wait_until --while "$pid" "$seconds" window_titled "$title" || status=$?
  case "$status" in
    0) return 0 ;;
    1) echo "no window titled '$title' within $seconds s" >&2 ;;
    *) echo "the program ended before a window titled '$title' appeared" >&2 ;;
  esac
  return 1
}

# window_titled TITLE: sets WINDOW to a window titled exactly TITLE, if any.
window_titled() {
  WINDOW="$(xdotool search --name "^${1}\$" 2>/dev/null | head -n 1)" || true
  # SDL's message boxes on X give their title a text type of their own,
  # which xdotool cannot read and xwininfo can.
  [ -n "$WINDOW" ] ||
    WINDOW="$(xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": " | awk '{ print $1; exit }')" ||
    true
  [ -n "$WINDOW" ]
}
