#!/usr/bin/env bash
# check_frame.sh WORK CHECK SHOT [ARGS...]: whether the logical 256x224
# screenshot SHOT shows the frame that CHECK, one of the checks of the
# end-to-end tests' frames.sh (title_screen, puzzle_screen, lock_at_rest,
# gate_named, trove_time...), paints from content/. Run from the repository root. On
# a mismatch prints the reason and keeps the shot and the expected picture in
# WORK/keep.
set -uo pipefail
WORK="$1"
shift
readonly ROOT="$PWD" WORK
# shellcheck source=tests/e2e/frames.sh
source "$ROOT/tests/e2e/frames.sh"
"$@" && exit 0
echo "$MISMATCH"
exit 1
