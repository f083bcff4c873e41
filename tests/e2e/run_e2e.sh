#!/usr/bin/env bash
# End-to-end checks of the real talmeth binary in a real X server (Xvfb with a
# small window manager), driven by key presses from xdotool and watched through
# screenshots. Run from the repository root:
#
#   run_e2e.sh [--launcher COMMAND] [--home DIR] SCENARIO TALMETH TALMETH_CLOSE ARTIFACT_DIR
#
# Scenarios: play, close-title, no-content, no-video, and for a Windows build
# start-failure-box. The game is started in
# DIR (the repository root unless --home says otherwise), which holds its
# content/, through COMMAND when one is given (Wine for a Windows build). A
# failing step says which step it was and keeps its screenshot and the
# expected picture in ARTIFACT_DIR/SCENARIO.
set -uo pipefail

LAUNCHER=()
HOME_DIR="$PWD"
while [ "$#" -gt 0 ]; do
  case "$1" in
    --launcher) LAUNCHER=("$2") ;;
    --home) HOME_DIR="$(realpath "$2")" ;;
    *) break ;;
  esac
  shift 2
done
readonly LAUNCHER HOME_DIR

SCENARIO="$1"
TALMETH="$(realpath "$2")"
TALMETH_CLOSE="$(realpath "$3")"
ARTIFACTS="$(realpath -m "$4")/$SCENARIO"
readonly SCENARIO TALMETH TALMETH_CLOSE ARTIFACTS
readonly ROOT="$PWD"
readonly SCALE=4
readonly LOGICAL_W=256
readonly LOGICAL_H=224
readonly WINDOW_W=$((SCALE * LOGICAL_W))
readonly WINDOW_H=$((SCALE * LOGICAL_H))
readonly SCREEN_W=1280
readonly SCREEN_H=1024
# Colour distance under which two pixels count as the same: blending on the GPU
# path and in ImageMagick may round differently.
readonly FUZZ=4%
# Waits, generous: a shift is animated for 150 ms and the machine is shared.
readonly SETTLE=1.5
readonly KEY_GAP=1.0
readonly WAIT_LIMIT=30

WORK="$(mktemp -d)"
XVFB_PID=""
WM_PID=""
GAME_PID=""
GAME_STATUS=""
WINDOW=""
STEP="starting"

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

cleanup() {
  local pid
  for pid in "$GAME_PID" "$WM_PID" "$XVFB_PID"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

step() {
  STEP="$1"
  echo "-- $STEP"
}

# Ends the test with the step's name; keeps a screenshot of the whole screen
# and whatever pictures the step left in $WORK/keep.
fail() {
  echo "FAILED at step '$STEP': $*" >&2
  if [ -n "$XVFB_PID" ]; then
    import -window root "$ARTIFACTS/failure-screen.png" 2>/dev/null &&
      echo "screenshot: $ARTIFACTS/failure-screen.png" >&2
  fi
  if [ -d "$WORK/keep" ]; then
    cp "$WORK"/keep/* "$ARTIFACTS"/ 2>/dev/null
    echo "pictures of the step: $ARTIFACTS" >&2
  fi
  if [ -f "$WORK/game.err" ]; then
    cp "$WORK/game.err" "$ARTIFACTS/game.err"
    echo "standard error of the game:" >&2
    sed 's/^/  | /' "$WORK/game.err" >&2
  fi
  exit 1
}

start_x_server() {
  step "start Xvfb"
  local display_file="$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp \
    3>"$display_file" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local waited=0
  while [ ! -s "$display_file" ]; do
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((WAIT_LIMIT * 10)) ] || fail "Xvfb gave no display number"
  done
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
  # Full screen on a desktop is the window manager's job. Its default font is
  # an alias that only installed X font packages define; "fixed" is built
  # into the X server, so the window manager starts on any machine.
  evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  sleep 0.5
  kill -0 "$WM_PID" 2>/dev/null || fail "the window manager ended: $(cat "$WORK/wm.log")"
}

# start_game DIR PROGRAM [ENV...]: starts the game's PROGRAM in DIR with the
# extra environment.
start_game() {
  local dir="$1" program="$2"
  shift 2
  (cd "$dir" && exec env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "$@" "${LAUNCHER[@]}" "$program") \
    >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
}

wait_for_window() {
  step "the window titled Talmeth appears"
  WINDOW="$(timeout "$WAIT_LIMIT" xdotool search --sync --name '^Talmeth$' 2>/dev/null | head -n 1)"
  [ -n "$WINDOW" ] || fail "no window titled 'Talmeth' within ${WAIT_LIMIT} s"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
}

# Prints "X Y W H" of the game window on the root window.
window_geometry() {
  xwininfo -id "$WINDOW" | awk '
    /Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# wait_for_size W H: waits until the window has that size.
wait_for_size() {
  local want="$1 $2" geometry="" waited=0
  while [ "$waited" -lt $((WAIT_LIMIT * 10)) ]; do
    geometry="$(window_geometry)"
    [ "${geometry#* * }" = "$want" ] && return 0
    sleep 0.1
    waited=$((waited + 1))
  done
  fail "window is ${geometry#* * } (x y w h: $geometry), expected $want"
}

send_keys() {
  xdotool windowfocus "$WINDOW" 2>/dev/null
  xdotool "$@"
}

# logical_shot OUT: the logical 256x224 screen as the player sees it, taken
# from the middle of the window (the picture is letterboxed in full screen).
logical_shot() {
  local out="$1" x y w h
  read -r x y w h <<<"$(window_geometry)"
  local left=$((x + (w - WINDOW_W) / 2)) top=$((y + (h - WINDOW_H) / 2))
  import -window root "$WORK/root.png" || fail "import could not take a screenshot"
  convert "$WORK/root.png" -crop "${WINDOW_W}x${WINDOW_H}+${left}+${top}" +repage \
    -sample "${LOGICAL_W}x${LOGICAL_H}!" "$out"
}

# Expected frames are painted with ImageMagick from the real content files:
# FRAME holds the convert arguments that paint the picture so far.
FRAME=()

frame_backdrop() {
  FRAME=("$ROOT/content/$1" -background black -flatten -sample "${LOGICAL_W}x${LOGICAL_H}!")
}

# frame_cell SHEET CELL_W CELL_H COLUMNS CELL X Y
frame_cell() {
  local sheet="$1" cw="$2" ch="$3" columns="$4" cell="$5" x="$6" y="$7"
  local sx=$(((cell % columns) * cw)) sy=$(((cell / columns) * ch))
  FRAME+=("(" "$ROOT/content/$sheet" -crop "${cw}x${ch}+${sx}+${sy}" +repage ")"
    -geometry "+${x}+${y}" -composite)
}

# frame_text FONT TEXT X Y: centred text of 8x16 cells, as the screens write it.
frame_text() {
  local font="$1" text="$2" x="$3" y="$4" i code
  local pen=$((x - 4 * ${#text}))
  for ((i = 0; i < ${#text}; i++)); do
    code="$(printf '%d' "'${text:i:1}")"
    frame_cell "$font" 8 16 16 "$((code - 32))" "$((pen + 8 * i))" "$y"
  done
}

frame_write() {
  convert "${FRAME[@]}" -alpha off "$1"
}

# differing_pixels A B X Y W H: pixels of the region that differ beyond FUZZ.
differing_pixels() {
  local a="$1" b="$2" region="${5}x${6}+${3}+${4}"
  compare -metric AE -fuzz "$FUZZ" \
    "(" "$a" -crop "$region" +repage ")" "(" "$b" -crop "$region" +repage ")" null: 2>&1 |
    awk '{ printf "%d\n", $1 }'
}

# blank_region IMAGE X Y W H: paints a region black in place (the pulsing
# cursor is not part of a comparison).
blank_region() {
  convert "$1" -fill black -draw "rectangle $2,$3 $(($2 + $4 - 1)),$(($3 + $5 - 1))" "$1"
}

keep() {
  mkdir -p "$WORK/keep"
  cp "$1" "$WORK/keep/$2"
}

# region_matches NAME SHOT EXPECTED X Y W H: false, with the reason in
# MISMATCH and both pictures kept, when the region differs.
MISMATCH=""
region_matches() {
  local name="$1" diff
  diff="$(differing_pixels "$2" "$3" "$4" "$5" "$6" "$7")"
  if [ "$diff" != 0 ]; then
    keep "$2" shot.png
    keep "$3" expected.png
    MISMATCH="$name: $diff of $(($6 * $7)) pixels differ from the expected picture"
    return 1
  fi
}

# expect_shown CHECK ARGS...: takes screenshots until CHECK SHOT ARGS...
# accepts one; fails with its last reason after WAIT_LIMIT seconds. The
# machine may be slow to draw, never wrong.
expect_shown() {
  local check="$1" started=$SECONDS
  shift
  while true; do
    logical_shot "$WORK/shot.png"
    "$check" "$WORK/shot.png" "$@" && return 0
    [ $((SECONDS - started)) -lt "$WAIT_LIMIT" ] || fail "$MISMATCH"
    sleep 0.5
  done
}

tile_x() { echo $((64 + 16 * $1)); }
tile_y() { echo $((160 - 16 * $1)); }

# best_glyph SHOT BACKDROP_FRAME C R FIRST LAST: the glyph among FIRST..LAST
# whose picture matches lock tile (C, R) exactly, or nothing.
best_glyph() {
  local shot="$1" c="$3" r="$4" glyph x y
  x="$(tile_x "$c")"
  y="$(tile_y "$r")"
  for ((glyph = $5; glyph <= $6; glyph++)); do
    convert "$2" "(" "$ROOT/content/glyphs.png" -crop "16x16+$(((glyph % 8) * 16))+$(((glyph / 8) * 16))" +repage ")" \
      -geometry "+$x+$y" -composite -alpha off "$WORK/candidate.png"
    if [ "$(differing_pixels "$shot" "$WORK/candidate.png" "$x" "$y" 16 16)" = 0 ]; then
      echo "$glyph"
      return
    fi
  done
}

# The first gate names the keyboard's controls on the lock's empty rows.
readonly FIRST_GATE_CONTROLS=("Arrows: move" "Hold Space +" "Arrows: shift" "Tab: reset lock"
  "F: full screen")
# The title names them one at a time under its prompt.
readonly TITLE_CONTROLS=("Arrows: move" "Hold Space + Arrows: shift" "Tab: reset lock"
  "F: full screen")

# The puzzle screen without lock tiles and cursor, painted as FRAME.
frame_puzzle_screen() {
  local gate="$1" name="$2" solution_rows="$3"
  frame_backdrop terminal.png
  frame_text magnetic.png "$name" 128 16
  frame_cell glyphs.png 16 16 8 $((8 + gate)) 120 32
  local i=0 j row line
  if [ "$gate" = 0 ]; then
    for line in "${FIRST_GATE_CONTROLS[@]}"; do
      frame_text magnetic.png "$line" 128 $((48 + 16 * i))
      i=$((i + 1))
    done
    i=0
  fi
  # The solution's rows, bottom row first, stand right of the lock.
  for row in $solution_rows; do
    for ((j = 0; j < ${#row}; j++)); do
      frame_cell glyphs.png 16 16 8 $(($(printf '%d' "'${row:j:1}") - 64)) \
        $((202 + 16 * j)) $((160 - 16 * i))
    done
    i=$((i + 1))
  done
  # The goal of the first two gates in words above the pattern: "EMPTY THE
  # LOCK" and "LEAVE ONLY THIS", one messages.png cell a word.
  if [ "$gate" -lt 2 ]; then
    for ((i = 0; i < 3; i++)); do
      frame_cell messages.png 64 8 1 $((4 + 3 * gate + i)) 194 $((116 + 12 * i))
    done
  fi
}

# puzzle_screen SHOT GATE NAME SOLUTION_ROWS GLYPHS: the whole frame of a 3x3
# lock with the cursor at (0, 0). GLYPHS lists the tiles row by row from the
# bottom, "?" for a tile that may show any glyph from 1 to 4. The shot with
# the cursor's cell blanked is left in $WORK/compared.png.
puzzle_screen() {
  local shot="$1" gate="$2" name="$3" solution_rows="$4"
  local -a glyphs
  read -r -a glyphs <<<"$5"
  frame_puzzle_screen "$gate" "$name" "$solution_rows"
  frame_write "$WORK/background.png"
  local c r glyph k=0
  for ((r = 0; r < 3; r++)); do
    for ((c = 0; c < 3; c++)); do
      glyph="${glyphs[k]}"
      k=$((k + 1))
      if [ "$c" = 0 ] && [ "$r" = 0 ]; then
        continue
      fi
      if [ "$glyph" = "?" ]; then
        glyph="$(best_glyph "$shot" "$WORK/background.png" "$c" "$r" 1 4)"
        if [ -z "$glyph" ]; then
          keep "$shot" shot.png
          MISMATCH="lock tile ($c, $r) shows none of the glyphs 1 to 4"
          return 1
        fi
      fi
      frame_cell glyphs.png 16 16 8 "$glyph" "$(tile_x "$c")" "$(tile_y "$r")"
    done
  done
  frame_cell messages.png 64 8 1 3 96 192
  frame_write "$WORK/expected.png"
  cp "$shot" "$WORK/compared.png"
  blank_region "$WORK/compared.png" 64 160 16 16
  blank_region "$WORK/expected.png" 64 160 16 16
  region_matches "gate name '$name'" "$WORK/compared.png" "$WORK/expected.png" \
    $((128 - 4 * ${#name})) 16 $((8 * ${#name})) 16 || return 1
  region_matches "emblem of gate $gate" "$WORK/compared.png" "$WORK/expected.png" \
    120 32 16 16 || return 1
  for ((r = 0; r < 3; r++)); do
    for ((c = 0; c < 3; c++)); do
      region_matches "lock tile ($c, $r)" "$WORK/compared.png" "$WORK/expected.png" \
        "$(tile_x "$c")" "$(tile_y "$r")" 16 16 || return 1
    done
  done
  region_matches "solution pattern '$solution_rows'" "$WORK/compared.png" "$WORK/expected.png" \
    202 48 48 128 || return 1
  region_matches "message of a closed lock" "$WORK/compared.png" "$WORK/expected.png" \
    96 192 64 8 || return 1
  region_matches "whole frame" "$WORK/compared.png" "$WORK/expected.png" \
    0 0 "$LOGICAL_W" "$LOGICAL_H"
}

# title_screen SHOT: the title with whichever control it names at the time.
title_screen() {
  local line
  for line in "${TITLE_CONTROLS[@]}"; do
    frame_backdrop title.png
    frame_text text.png "Press any key" 128 192
    frame_text text.png "$line" 128 208
    frame_write "$WORK/expected.png"
    region_matches "title picture" "$1" "$WORK/expected.png" 0 0 "$LOGICAL_W" 192 || return 1
    region_matches "'Press any key' and '$line'" "$1" "$WORK/expected.png" \
      0 192 "$LOGICAL_W" 32 && return 0
  done
  return 1
}

# same_frame SHOT REFERENCE NAME: the shot, cursor cell blanked, is the
# reference picture.
same_frame() {
  blank_region "$1" 64 160 16 16
  region_matches "$3" "$1" "$2" 0 0 "$LOGICAL_W" "$LOGICAL_H"
}

# The first lock, ABA/BAB/ABA, empties with three shifts: column 0 down,
# row 0 right, column 0 up. The shift button is Space.
open_first_gate() {
  send_keys keydown space
  sleep 0.2
  local direction
  for direction in Down Right Up; do
    send_keys key "$direction"
    sleep "$KEY_GAP"
  done
  send_keys keyup space
}

# close_and_expect_exit_zero: the close request a window manager's close
# button sends; the game must end by itself with status 0.
close_and_expect_exit_zero() {
  step "a close request ends the game with status 0"
  close_window
  [ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
}

# close_window: sends the close request to WINDOW and waits for the game to
# end; its exit status is left in GAME_STATUS.
close_window() {
  "$TALMETH_CLOSE" "$WINDOW" || fail "talmeth-close could not send the request"
  local waited=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((WAIT_LIMIT * 10)) ] || fail "the game still runs ${WAIT_LIMIT} s after the close request"
  done
  wait "$GAME_PID"
  GAME_STATUS=$?
  GAME_PID=""
}

expect_running() {
  kill -0 "$GAME_PID" 2>/dev/null || {
    wait "$GAME_PID"
    fail "the game ended (status $?)"
  }
}

# wait_for_message PATTERN: waits until the game's standard error has a line
# that matches.
wait_for_message() {
  local waited=0
  until grep -q "$1" "$WORK/game.err" 2>/dev/null; do
    expect_running
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((WAIT_LIMIT * 10)) ] || fail "no line '$1' within ${WAIT_LIMIT} s"
  done
}

scenario_play() {
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  step "the window is ${WINDOW_W}x${WINDOW_H}"
  wait_for_size "$WINDOW_W" "$WINDOW_H"

  step "the title screen is shown"
  expect_shown title_screen

  step "a key shows gate 0, Threshold, with the checkerboard lock"
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"

  step "three shifts open gate 0 and gate 1, Pilgrimage, appears"
  open_first_gate
  expect_running
  expect_shown puzzle_screen 1 Pilgrimage "AB" "? ? ? ? ? ? ? ? ?"
  cp "$WORK/compared.png" "$WORK/gate1.png"

  step "F switches to desktop full screen"
  send_keys key f
  wait_for_size "$SCREEN_W" "$SCREEN_H"
  expect_shown same_frame "$WORK/gate1.png" "letterboxed gate 1 in full screen"

  step "F again returns to the ${WINDOW_W}x${WINDOW_H} window"
  send_keys key f
  wait_for_size "$WINDOW_W" "$WINDOW_H"

  close_and_expect_exit_zero
}

scenario_close_title() {
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  step "the title screen is shown"
  expect_shown title_screen
  close_and_expect_exit_zero
}

# Started where there is no content/, neither in the folder nor beside the
# program (a copy of it stands alone there): every picture it draws is
# reported once, and the game plays on with nothing to show. The machine's
# own audio driver is used: with no sound card the game must go on silently.
scenario_no_content() {
  start_x_server
  mkdir -p "$WORK/empty"
  cp "$TALMETH" "$WORK/empty/"
  start_game "$WORK/empty" "$WORK/empty/$(basename "$TALMETH")" -u SDL_AUDIODRIVER
  wait_for_window
  # A key that arrives before the title's first frame skips the title, and
  # with it the title's pictures: wait until the game has tried them.
  step "the title screen tries its pictures"
  wait_for_message "^Unable to load title\.png: "
  wait_for_message "^Unable to load text\.png: "
  step "the game runs without content"
  send_keys key Return
  sleep "$SETTLE"
  open_first_gate
  expect_running
  close_and_expect_exit_zero

  step "one 'Unable to load' line per picture"
  local picture count
  for picture in icon.png title.png text.png terminal.png magnetic.png glyphs.png messages.png; do
    count="$(grep -c "^Unable to load ${picture//./\\.}: " "$WORK/game.err")"
    [ "$count" = 1 ] || fail "$count lines 'Unable to load $picture: ...', expected 1"
  done
  count="$(grep -c '^Unable to load ' "$WORK/game.err")"
  [ "$count" = 7 ] || fail "$count 'Unable to load' lines, expected one for the icon and each of the 6 pictures drawn"
}

# Without a usable video driver the game says so and fails, rather than
# running blind.
scenario_no_video() {
  local case status
  for case in "SDL_VIDEODRIVER=nonexistent" "SDL_VIDEODRIVER=x11 DISPLAY="; do
    step "no video driver ($case): a message and a non-zero status"
    # shellcheck disable=SC2086 # the case is a list of assignments
    (cd "$HOME_DIR" && exec env -u DISPLAY SDL_AUDIODRIVER=dummy $case timeout "$WAIT_LIMIT" \
      "${LAUNCHER[@]}" "$TALMETH") \
      >"$WORK/game.out" 2>"$WORK/game.err"
    status=$?
    [ "$status" != 124 ] || fail "the game did not end within ${WAIT_LIMIT} s"
    [ "$status" != 0 ] || fail "exit status 0"
    [ "$status" -lt 128 ] || fail "the game died of signal $((status - 128))"
    grep -Eqi 'SDL|video|window|display' "$WORK/game.err" ||
      fail "no message that names SDL, the video, the window or the display"
    sed 's/^/  | /' "$WORK/game.err"
  done
}

# A windowed Windows program has no console: a failure that stops it at
# start-up also stands in a message box, titled as the game, which holds the
# program until the player closes it; then it ends with a non-zero status.
scenario_start_failure_box() {
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=nonexistent
  wait_for_window
  step "the message box holds the game until it is closed"
  sleep "$SETTLE"
  expect_running
  close_window
  step "a non-zero status and the message on standard error"
  [ "$GAME_STATUS" != 0 ] || fail "exit status 0"
  grep -q "^Unable to initialise SDL's video: " "$WORK/game.err" ||
    fail "no line 'Unable to initialise SDL's video: ...' on standard error"
}

case "$SCENARIO" in
  play) scenario_play ;;
  close-title) scenario_close_title ;;
  no-content) scenario_no_content ;;
  no-video) scenario_no_video ;;
  start-failure-box) scenario_start_failure_box ;;
  *)
    echo "unknown scenario: $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASSED: $SCENARIO"
