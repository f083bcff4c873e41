#!/usr/bin/env bash
# Every way the real talmeth binary can be ended from outside while it runs in
# an X server: each must end it promptly, with the status and the standard
# error the table below names. Run from the repository root:
#
#   endings.sh TALMETH TALMETH_CLOSE
#
# Each case has an Xvfb of its own, without a window manager, so that nothing
# but the case itself acts on the window. The time from sending each ending
# to the game's exit is printed, with the time the sending itself took.
set -uo pipefail

TALMETH="$(realpath "$1")"
TALMETH_CLOSE="$(realpath "$2")"
readonly TALMETH TALMETH_CLOSE
# shellcheck source=tests/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
# Generous: the machine is shared. Past it the game is taken to hang.
readonly WAIT_LIMIT=30

# The one line the game writes when its display goes away; %s is the display.
readonly DISPLAY_LOST_LINE="The connection to the display %s was lost: the game cannot go on."

# name | made ready by | how the game is ended | exit status | standard error
#   the status is a number, or "failure" for any status from 1 to 127 (not a
#   signal's); standard error is "empty" or "display-lost" (exactly its line).
readonly CASES=(
  "close request           | -           | close_request     | 0       | empty"
  "window destroyed        | -           | destroy_window    | 0       | empty"
  "hidden window destroyed | hide_window | destroy_window    | 0       | empty"
  "SIGTERM                 | -           | signal_game TERM  | 0       | empty"
  "SIGINT                  | -           | signal_game INT   | 0       | empty"
  "X server terminated     | -           | kill_display TERM | failure | display-lost"
  "X server killed         | -           | kill_display KILL | failure | display-lost"
  "connection killed       | -           | kill_connection   | failure | display-lost"
)

WORK=""
XVFB_PID=""
GAME_PID=""
TIMER_PID=""
WINDOW=""
FAILURES=0

cleanup() {
  stop_processes "$GAME_PID" "$TIMER_PID" "$XVFB_PID"
  [ -z "$WORK" ] || rm -rf "$WORK"
}
trap cleanup EXIT

# Unmapped, as when minimised: the game then sends nothing to the window that
# could fail, and learns only from the server that it was destroyed. Ready
# once the game has seen its window unmapped and waits for events.
hide_window() {
  xdotool windowunmap --sync "$WINDOW" &&
    wait_until --while "$GAME_PID" "$WAIT_LIMIT" game_waits_for_events
}

# game_waits_for_events: whether the game's main thread is in poll(2) on one
# descriptor with a time limit, its wait for events while its window is
# unseen. Shown, it waits for its frames in a sleep, and Xlib waits for the
# server's replies without a limit. The numbers are x86-64's: the syscall
# file gives the number, then the arguments (descriptors, count, timeout).
game_waits_for_events() {
  local number count timeout
  read -r number _ count timeout _ <"/proc/$GAME_PID/syscall" 2>/dev/null ||
    return 1
  [ "$number" = 7 ] && [ $((count)) = 1 ] && [ $((timeout)) -gt 0 ]
}

# The endings. Each sends its request and returns once it is sent.

# The close button of a window manager: WM_PROTOCOLS / WM_DELETE_WINDOW.
close_request() { "$TALMETH_CLOSE" "$WINDOW"; }
# XDestroyWindow from another client, as a session tool or a window manager
# may do; the game's connection stays open.
destroy_window() { xdotool windowclose "$WINDOW"; }
signal_game() { kill -s "$1" "$GAME_PID"; }
kill_display() { kill -s "$1" "$XVFB_PID"; }
# XKillClient: the server closes the game's connection, the display stays.
kill_connection() { xdotool windowkill "$WINDOW"; }

# millis FROM TO: whole milliseconds between two readings of EPOCHREALTIME,
# negative when TO is earlier.
millis() {
  echo $(((${2/./} - ${1/./}) / 1000))
}

# wait_until_drawn: waits until the game has drawn into its window, so that
# the case acts on a game in its loop rather than on one still starting.
wait_until_drawn() {
  local status=0
  wait_until --while "$GAME_PID" "$WAIT_LIMIT" window_drawn || status=$?
  case "$status" in
    0) ;;
    1) echo "nothing drawn within $WAIT_LIMIT s" >&2 ;;
    *) echo "the game ended while starting" >&2 ;;
  esac
  return "$status"
}

window_drawn() {
  local mean
  mean="$(import -window "$WINDOW" -format '%[fx:mean]' info: 2>/dev/null)" || return 1
  [ "$mean" != 0 ]
}

# check_status WANT STATUS: whether STATUS is the one the table wants.
check_status() {
  case "$1" in
    failure) [ "$2" -ge 1 ] && [ "$2" -lt 128 ] ;;
    *) [ "$2" = "$1" ] ;;
  esac
}

# check_stderr WANT FILE: whether the game's standard error is what the table
# wants.
check_stderr() {
  case "$1" in
    empty) [ ! -s "$2" ] ;;
    display-lost)
      # shellcheck disable=SC2059 # the line is the format
      [ "$(cat "$2")" = "$(printf "$DISPLAY_LOST_LINE" "$DISPLAY")" ]
      ;;
  esac
}

# run_case NAME READY ENDING STATUS STDERR: one row of the table; 0 when it
# passed.
run_case() {
  local name="$1" ready="$2" ending="$3" want_status="$4" want_stderr="$5"
  echo "-- $name"
  WORK="$(mktemp -d)"
  start_xvfb "$WORK" "$WAIT_LIMIT" || return 1
  # A shell without job control starts its background commands with SIGINT
  # ignored, and SDL leaves an ignored signal alone; a game started from a
  # terminal has the default.
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER --default-signal=INT "$TALMETH" \
    >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  find_window Talmeth "$WAIT_LIMIT" "$GAME_PID" || return 1
  wait_until_drawn || return 1
  if [ "$ready" != - ]; then
    $ready || { echo "could not make it ready: $ready" >&2; return 1; }
  fi

  sleep "$WAIT_LIMIT" &
  TIMER_PID=$!
  # The clock is read into variables only: a command substitution is a fork,
  # which alone can take milliseconds on a busy machine.
  local sending_at sent_at ended_at ended status
  sending_at="$EPOCHREALTIME"
  # shellcheck disable=SC2086 # the ending is a command and its arguments
  $ending || { echo "could not send the ending: $ending" >&2; return 1; }
  sent_at="$EPOCHREALTIME"
  wait -n -p ended "$GAME_PID" "$TIMER_PID"
  status=$?
  ended_at="$EPOCHREALTIME"
  if [ "$ended" != "$GAME_PID" ]; then
    echo "the game still runs $WAIT_LIMIT s after the ending was sent" >&2
    return 1
  fi
  GAME_PID=""
  stop_processes "$TIMER_PID"
  TIMER_PID=""
  # A sender that waits for the server to carry its request out (talmeth-close,
  # xdotool) may return after the game has already ended.
  echo "   ended $(millis "$sending_at" "$ended_at") ms after the sender started," \
    "$(millis "$sent_at" "$ended_at") ms after it returned; status $status"

  local passed=0
  check_status "$want_status" "$status" || {
    echo "exit status $status, expected $want_status" >&2
    passed=1
  }
  check_stderr "$want_stderr" "$WORK/game.err" || {
    echo "standard error is not $want_stderr:" >&2
    sed 's/^/  | /' "$WORK/game.err" >&2
    passed=1
  }
  return "$passed"
}

trim() {
  local text="$1"
  text="${text#"${text%%[![:space:]]*}"}"
  echo "${text%"${text##*[![:space:]]}"}"
}

for row in "${CASES[@]}"; do
  IFS='|' read -r name ready ending want_status want_stderr <<<"$row"
  if ! run_case "$(trim "$name")" "$(trim "$ready")" "$(trim "$ending")" \
    "$(trim "$want_status")" "$(trim "$want_stderr")"; then
    echo "FAILED: $(trim "$name")" >&2
    FAILURES=$((FAILURES + 1))
  fi
  stop_processes "$GAME_PID" "$TIMER_PID" "$XVFB_PID"
  GAME_PID=""
  TIMER_PID=""
  XVFB_PID=""
  rm -rf "$WORK"
  WORK=""
done
[ "$FAILURES" = 0 ] || {
  echo "$FAILURES of ${#CASES[@]} endings failed" >&2
  exit 1
}
echo "all ${#CASES[@]} endings passed"
