#!/usr/bin/env bash
# Runs one test program of the sanitized build. LeakSanitizer's own
# stop-the-world tracer now and then crashes while it checks a process at
# exit ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal
# error"): a known fault of the sanitizer runtime, not a leak and not ours. A
# run that failed with that crash and reported no leak is run once more, and
# says so; any other failure stands as it is.
set -u
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  "$@" >"$out" 2>"$err"
  status=$?
  cat "$out"
  cat "$err" >&2
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] ||
    ! grep -q "^Tracer caught signal" "$out" "$err" ||
    grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out" "$err"; then
    exit "$status"
  fi
  echo "sanitized_run: LeakSanitizer's tracer crashed at exit, which is no leak; once more" >&2
done
