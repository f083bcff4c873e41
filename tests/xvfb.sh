# shellcheck shell=bash
# An X server of a test's own, for the scripts that start one. Source it.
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
# empty PIDs are passed over.
stop_processes() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
}
