# shellcheck shell=bash
# An X server of a test's own, for the scripts that start one, with the
# search for a program's window and the clean-up of the processes they start.
# Source it.
#
# start_xvfb WORK_DIR SECONDS [XVFB_ARGS...]
#   Starts Xvfb on a free display with the screen below, at 24 bits and
#   without TCP, and the extra arguments; waits up to SECONDS for it to name
#   its display and exports DISPLAY. XVFB_PID is its process, for the caller's clean-up, set
#   even when the start fails. Its log is WORK_DIR/xvfb.log. On failure says
#   why on standard error and returns 1.
#
# A server with no client of its own (no window manager) resets whenever the
# last connection closes, and a connection opened during that reset fails:
# scripts that connect one program after another pass -noreset.

# The screen: room for the game's 1024x896 window, and a full screen of
# another size than the window's. A script may set another before a start.
XVFB_SCREEN_W=1280
XVFB_SCREEN_H=1024

start_xvfb() {
  local work="$1" seconds="$2"
  shift 2
  local display_file="$work/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN_W}x${XVFB_SCREEN_H}x24" -nolisten tcp "$@" \
    3>"$display_file" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local waited
  for ((waited = 0; waited < seconds * 10; waited++)); do
    if [ -s "$display_file" ]; then
      DISPLAY=":$(head -n 1 "$display_file")"
      export DISPLAY
      return 0
    fi
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "Xvfb ended: $(cat "$work/xvfb.log")" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "Xvfb named no display within $seconds s" >&2
  return 1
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
  local title="$1" seconds="$2" pid="${3:-}"
  local started=$SECONDS
  WINDOW=""
  while true; do
    WINDOW="$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)" || true
    # SDL's message boxes on X give their title a text type of their own,
    # which xdotool cannot read and xwininfo can.
    [ -n "$WINDOW" ] ||
      WINDOW="$(xwininfo -root -tree 2>/dev/null | grep -F " \"$title\": " | awk '{ print $1; exit }')" ||
      true
    [ -n "$WINDOW" ] && return 0
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before a window titled '$title' appeared" >&2
      return 1
    fi
    if [ $((SECONDS - started)) -ge "$seconds" ]; then
      echo "no window titled '$title' within $seconds s" >&2
      return 1
    fi
    sleep 0.2
  done
}
