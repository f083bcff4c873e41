#!/usr/bin/env bash
# check_frame.sh WORK CHECK SHOT [ARGS...]: whether the logical 256x224
# screenshot SHOT shows the frame that CHECK (title_screen, puzzle_screen or
# same_frame of the desktop's end-to-end test, or gate_named and
# trove_ending below) paints from content/. Run from the repository root. On
# a mismatch prints the reason and keeps the shot and the expected picture in
# WORK/keep.
set -uo pipefail
WORK="$1"
shift
readonly ROOT="$PWD" WORK
# shellcheck source=tests/e2e/frames.sh
source "$ROOT/tests/e2e/frames.sh"
# gate_named SHOT NAME: the gate's name at the top of the puzzle screen, the
# one part of it that needs no picture of the lock's.
gate_named() {
  local shot="$1" name="$2"
  frame_backdrop terminal.png
  frame_text magnetic.png "$name" "$kNameX" "$kNameY"
  frame_write "$WORK/named.png"
  region_matches "gate name '$name'" "$shot" "$WORK/named.png" \
    $((kNameX - kFontWidth * ${#name} / 2)) "$kNameY" $((kFontWidth * ${#name})) "$kFontHeight"
}

# trove_ending SHOT TEXT: the trove's last line, the way out, says TEXT.
trove_ending() {
  local shot="$1" text="$2" y=$((LOGICAL_H - 17))
  frame_backdrop trove.png
  frame_text text.png "$text" $((LOGICAL_W / 2)) "$y"
  frame_write "$WORK/trove.png"
  region_matches "the trove's last line '$text'" "$shot" "$WORK/trove.png" \
    $((LOGICAL_W / 2 - kFontWidth * ${#text} / 2)) "$y" $((kFontWidth * ${#text})) "$kFontHeight"
}

"$@" && exit 0
echo "$MISMATCH"
exit 1
