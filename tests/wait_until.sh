# shellcheck shell=bash
# Waiting in the end-to-end scripts for something a program does: a
# condition tried again and again until it holds or a deadline passes, never
# a fixed time standing in for it. Source it.
#
# wait_until [--while PID] SECONDS COMMAND [ARGS...]
#   Runs COMMAND every tenth of a second until it succeeds, for at most
#   SECONDS; with --while, gives up as soon as process PID has ended (an
#   empty PID stands for none). Returns 0 once COMMAND has succeeded, 1 when
#   the time is up, 2 when PID ended first (COMMAND is tried once more after
#   it has, so that what the process did on its way out still counts).
wait_until() {
  local pid=""
  if [ "$1" = --while ]; then
    pid="$2"
    shift 2
  fi
  local seconds="$1" started=$SECONDS
  shift
  while true; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      "$@" && return 0
      return 2
    fi
    "$@" && return 0
    [ $((SECONDS - started)) -lt "$seconds" ] || return 1
    sleep 0.1
  done
}
