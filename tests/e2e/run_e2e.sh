#!/usr/bin/env bash
# End-to-end checks of the real talmeth binary in a real X server (Xvfb with a
# small window manager), driven by key presses from xdotool and watched through
# screenshots. Run from the repository root:
#
#   run_e2e.sh [--launcher COMMAND] [--home DIR] [--box-fit PROGRAM]
#              SCENARIO TALMETH TALMETH_CLOSE ARTIFACT_DIR
#
# Scenarios: play, hint, mouse, close-title, no-content, any-folder,
# damaged-content, no-video, fit, hidden-time (talmeth-run and a stand-in
# for getrandom in TALMETH_RUN and TALMETH_ZERO_RANDOM), soak (its length
# in TALMETH_SOAK_SECONDS), and for a Windows build start-failure-box and
# dpi. The game is started in
# DIR (the repository root unless --home says otherwise), which holds its
# content/, through COMMAND when one is given (Wine for a Windows build). A
# Windows build's message boxes are measured from inside Wine by PROGRAM
# (tests/windows/message_box_fit.cpp). A failing step says which step it was
# and keeps its screenshot and the expected picture in ARTIFACT_DIR/SCENARIO.
set -uo pipefail

LAUNCHER=()
HOME_DIR="$PWD"
BOX_FIT=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --launcher) LAUNCHER=("$2") ;;
    --home) HOME_DIR="$(realpath "$2")" ;;
    --box-fit) BOX_FIT="$(realpath "$2")" ;;
    *) break ;;
  esac
  shift 2
done
readonly LAUNCHER HOME_DIR BOX_FIT

SCENARIO="$1"
TALMETH="$(realpath "$2")"
TALMETH_CLOSE="$(realpath "$3")"
ARTIFACTS="$(realpath -m "$4")/$SCENARIO"
readonly SCENARIO TALMETH TALMETH_CLOSE ARTIFACTS
readonly ROOT="$PWD"
readonly SCALE=4
# shellcheck source=tests/e2e/frames.sh
source "$(dirname "${BASH_SOURCE[0]}")/frames.sh"
# shellcheck source=tests/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
readonly WINDOW_W=$((SCALE * LOGICAL_W))
readonly WINDOW_H=$((SCALE * LOGICAL_H))
# Generous, as the machine is shared: past it a wait fails.
readonly WAIT_LIMIT=30
# A player's pace between the keys of a game that shows nothing to wait for
# (no content): nothing is read back after them but that the game still runs.
readonly KEY_GAP=1.0
# Far more shifts than the hint takes through gate 1: the ways it was grown
# by were 3 to 22 shifts long in 5000 generated runs, and the hint takes a
# shortest way, of a few.
readonly HINT_ROUNDS=30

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
  stop_processes "$GAME_PID" "$WM_PID" "$XVFB_PID"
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
  start_xvfb "$WORK" "$WAIT_LIMIT" || fail "no X server"
  # Full screen on a desktop is the window manager's job. Its default font is
  # an alias that only installed X font packages define; "fixed" is built
  # into the X server, so the window manager starts on any machine.
  evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  # Running once it names its check window on the root, as a window manager
  # of the desktop standards does when it has taken the screen over.
  local status=0
  wait_until --while "$WM_PID" "$WAIT_LIMIT" window_manager_running || status=$?
  case "$status" in
    0) ;;
    1) fail "the window manager did not start within $WAIT_LIMIT s" ;;
    *) fail "the window manager ended: $(cat "$WORK/wm.log")" ;;
  esac
}

window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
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
  find_window Talmeth "$WAIT_LIMIT" "$GAME_PID" || fail "no window"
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
  GEOMETRY=""
  wait_until "$WAIT_LIMIT" window_has_size "$1 $2" ||
    fail "window is ${GEOMETRY#* * } (x y w h: $GEOMETRY), expected $1 $2"
}

# window_has_size "W H": whether the window has that size; its geometry is
# left in GEOMETRY.
window_has_size() {
  GEOMETRY="$(window_geometry)"
  [ "${GEOMETRY#* * }" = "$1" ]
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

# The first lock, ABA/BAB/ABA, empties with three shifts: column 0 down,
# row 0 right, column 0 up. The shift button is Space.
readonly FIRST_GATE_SHIFTS=(Down Right Up)
# The lock at rest after the first two shifts, as puzzle_screen's GLYPHS: the
# second one clears column 0 and then the bottom row.
readonly FIRST_GATE_AFTER=("2 2 1 1 1 2 1 2 1" "1 2 . 2 1 . . . .")

# open_first_gate: the three shifts, blind, at a player's pace.
open_first_gate() {
  send_keys keydown space
  sleep 0.2
  local direction
  for direction in "${FIRST_GATE_SHIFTS[@]}"; do
    send_keys key "$direction"
    sleep "$KEY_GAP"
  done
  send_keys keyup space
}

# open_first_gate_watched: the three shifts, each once the lock shows the one
# before it at rest, and Space let go once gate 1 is shown. The game drops a
# press that comes while a shift is animated and takes one direction a frame,
# and a loaded machine may draw its frames a second or more apart, so keys a
# fixed time apart can land inside one frame or one shift.
open_first_gate_watched() {
  send_keys keydown space
  local i
  for i in 0 1; do
    send_keys key "${FIRST_GATE_SHIFTS[i]}"
    expect_shown puzzle_screen 0 Threshold "" "${FIRST_GATE_AFTER[i]}"
  done
  send_keys key "${FIRST_GATE_SHIFTS[2]}"
  expect_shown puzzle_screen 1 Pilgrimage "AB" "? ? ? ? ? ? ? ? ?"
  send_keys keyup space
}

# The mouse alone: where a cell of the lock (column C, row R from the bottom)
# stands in the window, in window pixels.
cell_in_window() {
  local c="$1" r="$2" x y w h
  read -r x y w h <<<"$(window_geometry)"
  echo $(((w - WINDOW_W) / 2 + SCALE * (64 + 16 * c + 8))) \
    $(((h - WINDOW_H) / 2 + SCALE * (176 - 16 * r - 8)))
}

# mouse_drag C R DX DY: the left button pressed on cell (C, R), the mouse
# moved DX, DY logical pixels in two moves, and let go.
mouse_drag() {
  local c="$1" r="$2" dx="$3" dy="$4" x y
  read -r x y <<<"$(cell_in_window "$c" "$r")"
  send_keys mousemove --window "$WINDOW" "$x" "$y" mousedown 1 \
    mousemove --window "$WINDOW" $((x + SCALE * dx / 2)) $((y + SCALE * dy / 2)) \
    mousemove --window "$WINDOW" $((x + SCALE * dx)) $((y + SCALE * dy)) mouseup 1
}

# open_first_gate_by_mouse: the first gate's three shifts as drags from the
# bottom left cell, each once the lock shows the one before it at rest.
open_first_gate_by_mouse() {
  local i
  local -a drags=("0 12" "12 0" "0 -12")
  for i in 0 1; do
    # shellcheck disable=SC2086
    mouse_drag 0 0 ${drags[i]}
    expect_shown puzzle_screen 0 Threshold "" "${FIRST_GATE_AFTER[i]}"
  done
  # shellcheck disable=SC2086
  mouse_drag 0 0 ${drags[2]}
  expect_shown puzzle_screen 1 Pilgrimage "AB" "? ? ? ? ? ? ? ? ?"
}

# follow_hints GATE NAME ROUNDS: from the lock shown, as a player who asks
# for every step: V outlines the line to shift, V again shows which way and
# puts the cursor on that line; the line is shifted that way with Space held,
# until gate GATE, NAME, is shown, in at most ROUNDS shifts. Each key
# waits for the screen to show what the one before it did, and each hint
# stage is kept as a picture among the artefacts.
follow_hints() {
  local gate="$1" name="$2" rounds="$3" round=0 followed=lock
  local w h cursor_c cursor_r grid axis index direction seen_axis seen_index
  step "the lock of gate $((gate - 1)) at rest"
  expect_shown lock_at_rest
  while [ "$followed" = lock ]; do
    round=$((round + 1))
    [ "$round" -le "$rounds" ] || fail "gate $gate not shown after $rounds shifts by the hint"
    read -r w h cursor_c cursor_r grid <"$WORK/lock.txt"
    step "hint $round on the ${w}x$h lock $grid: V outlines a line"
    send_keys key v
    expect_shown hint_shown line "$w" "$h" plain
    read -r axis index <"$WORK/hint.txt"
    cp "$WORK/shot.png" "$ARTIFACTS/hint-$round-line.png"
    step "hint $round: V again points the way along $axis $index"
    send_keys key v
    expect_shown hint_shown arrow "$w" "$h"
    read -r seen_axis seen_index direction <"$WORK/hint.txt"
    [ "$seen_axis $seen_index" = "$axis $index" ] ||
      fail "the arrowhead stands on $seen_axis $seen_index, the outline was on $axis $index"
    cp "$WORK/shot.png" "$ARTIFACTS/hint-$round-arrow.png"
    step "hint $round: the cursor stands on $axis $index, in its place along the other axis"
    if [ "$axis" = column ]; then
      cursor_c="$index"
    else
      cursor_r="$index"
    fi
    expect_shown cursor_at "$w" "$h" "$cursor_c" "$cursor_r" plain
    step "hint $round: Space held and $direction shift $axis $index"
    send_keys keydown space
    send_keys key "$direction"
    step "hint $round: the shift takes the hint away"
    # Space is let go once the new lock is seen: let go before the game has
    # taken the direction, it would make the shift a move of the cursor.
    expect_shown hint_followed "$grid" "$gate" "$name"
    send_keys keyup space
    followed="$(cat "$WORK/followed.txt")"
  done
  echo "   gate $gate, $name, after $round shifts by the hint"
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
  wait_until "$WAIT_LIMIT" game_ended ||
    fail "the game still runs ${WAIT_LIMIT} s after the close request"
  wait "$GAME_PID"
  GAME_STATUS=$?
  GAME_PID=""
}

game_ended() {
  ! kill -0 "$GAME_PID" 2>/dev/null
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
  local status=0
  wait_until --while "$GAME_PID" "$WAIT_LIMIT" grep -qs "$1" "$WORK/game.err" || status=$?
  case "$status" in
    0) ;;
    1) fail "no line '$1' within ${WAIT_LIMIT} s" ;;
    *) expect_running ;;
  esac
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

  step "the middle column shifted up leaves one row of mixed glyphs: no way on"
  send_keys key Right
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1" "" 1 0
  send_keys keydown space
  send_keys key Up
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 . . . . . ." stuck 1 0
  send_keys keyup space

  step "X undoes the shift: the whole lock is back, cursor and all"
  send_keys key x
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1" "" 1 0
  send_keys key Left
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"

  step "three shifts open gate 0 and gate 1, Pilgrimage, appears"
  open_first_gate_watched
  cp "$WORK/compared.png" "$WORK/gate1.png"

  step "F switches to desktop full screen"
  send_keys key f
  wait_for_size "$XVFB_SCREEN_W" "$XVFB_SCREEN_H"
  expect_shown same_frame "$WORK/gate1.png" "letterboxed gate 1 in full screen"

  step "F again returns to the ${WINDOW_W}x${WINDOW_H} window"
  send_keys key f
  wait_for_size "$WINDOW_W" "$WINDOW_H"

  close_and_expect_exit_zero
}

# The hint leads through gate 1 as a player follows it with the keys: each
# line it outlines and each way it points is read from the screen.
scenario_hint() {
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  step "a key shows gate 0, Threshold"
  expect_shown title_screen
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  step "three shifts open gate 0 and gate 1, Pilgrimage, appears"
  open_first_gate_watched
  follow_hints 2 Ascent "$HINT_ROUNDS"
  close_and_expect_exit_zero
}

# mouse_click_plate LABEL: a click in the middle of the plate for the mouse
# that carries LABEL.
mouse_click_plate() {
  local plate label px py x y w h
  read -r x y w h <<<"$(window_geometry)"
  for plate in "${MOUSE_PLATES[@]}"; do
    read -r label px py <<<"$plate"
    [ "$label" = "$1" ] || continue
    send_keys mousemove --window "$WINDOW" \
      $(((w - WINDOW_W) / 2 + SCALE * (px + kControlWidth / 2))) \
      $(((h - WINDOW_H) / 2 + SCALE * (py + kControlHeight / 2))) click 1
    return 0
  done
  fail "no plate '$1'"
}

# mouse_dead_end: the middle column dragged up leaves one row of mixed
# glyphs, which no shift can clear.
mouse_dead_end() {
  mouse_drag 1 0 0 -12
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 . . . . . ." stuck 1 0
}

# A player with a mouse alone: a click leaves the title, and from then on the
# first gate names the mouse's ways and shows its plates; a dead end is undone
# by the Undo plate and by a right click, the Reset plate puts the lock back,
# drags open the gate, the Hint plate outlines a line of the next lock and
# the Full plate switches full screen on and off.
scenario_mouse() {
  CONTROLS_OF=mouse
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  step "a click shows gate 0, Threshold, worded for the mouse, with its plates"
  CONTROLS_OF=keyboard expect_shown title_screen
  local x y
  read -r x y <<<"$(cell_in_window 3 3)"
  send_keys mousemove --window "$WINDOW" "$x" "$y" click 1
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  step "a dead end, undone by the Undo plate"
  mouse_dead_end
  mouse_click_plate Undo
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1" "" 1 0
  step "a dead end, undone by a right click"
  mouse_dead_end
  read -r x y <<<"$(cell_in_window 1 0)"
  send_keys mousemove --window "$WINDOW" "$x" "$y" click 3
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1" "" 1 0
  step "a shift, put back by the Reset plate"
  mouse_drag 0 0 0 12
  expect_shown puzzle_screen 0 Threshold "" "${FIRST_GATE_AFTER[0]}"
  mouse_click_plate Reset
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  step "three drags open gate 0 and gate 1, Pilgrimage, appears"
  open_first_gate_by_mouse
  # Gate 1's board has no words beside its lock to take for an outline.
  step "the Hint plate outlines the line to shift on gate 1's lock"
  expect_shown lock_at_rest
  local w h
  read -r w h _ <"$WORK/lock.txt"
  mouse_click_plate Hint
  expect_shown hint_shown line "$w" "$h"
  echo "   the hint outlines $(cat "$WORK/hint.txt") of the ${w}x$h lock"
  step "the Full plate switches to full screen and, in its letterbox, back"
  mouse_click_plate Full
  wait_for_size "$XVFB_SCREEN_W" "$XVFB_SCREEN_H"
  mouse_click_plate Full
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
# program (a copy of it stands alone there): a box over the window says where
# the game looked, and once the player has closed it the game ends, with
# status 0, rather than leave a black window behind. The machine's own audio
# driver is used: with no sound card the game must go on silently up to there.
scenario_no_content() {
  start_x_server
  mkdir -p "$WORK/empty"
  cp "$TALMETH" "$WORK/empty/"
  start_game "$WORK/empty" "$WORK/empty/$(basename "$TALMETH")" -u SDL_AUDIODRIVER
  wait_for_window
  close_missing_content_box "$WORK/empty"
  step "the answered box ends the game with status 0"
  wait_until "$WAIT_LIMIT" game_ended || fail "the game still runs ${WAIT_LIMIT} s after the box"
  wait "$GAME_PID"
  GAME_STATUS=$?
  GAME_PID=""
  [ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
  ! grep -q '^Unable to load title\.png' "$WORK/game.err" || fail "the game went on to its title"
}

# copy_game FOLDER: the game's program beside a copy of its content in FOLDER.
copy_game() {
  mkdir -p "$1"
  cp "$TALMETH" "$1/"
  cp -r "$HOME_DIR/content" "$1/content"
}

# The working folder elsewhere: C:\ under Wine, the root of the file system
# for a Linux build.
other_working_folder() {
  if [ "${#LAUNCHER[@]}" -gt 0 ]; then
    "${LAUNCHER[@]}" --drive-c
  else
    echo /
  fi
}

# A copy of the game in a folder whose name has a space, an accented letter
# and a CJK one, started from another working folder: it finds its content
# beside itself and plays.
scenario_any_folder() {
  local folder="$WORK/Mes Jeux Zoë 遊戯/Talmeth"
  copy_game "$folder"
  start_x_server
  start_game "$(other_working_folder)" "$folder/$(basename "$TALMETH")" SDL_AUDIODRIVER=dummy
  wait_for_window
  step "the title screen is shown"
  expect_shown title_screen
  step "a key shows gate 0, Threshold, with its lock"
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  close_and_expect_exit_zero
  step "no content was missed"
  ! grep -q '^Unable to load \|content missing\|missing or damaged' "$WORK/game.err" ||
    fail "the game missed its content"
}

# A copy of the game with damaged content, in files that the title and the
# first gate do not show: icon.png gone, an empty bump.wav, music.ogg of
# random bytes and a trove.png of the wrong size. One box names each of them
# and what is wrong; once it is answered the game plays on.
scenario_damaged_content() {
  local folder="$WORK/damaged"
  copy_game "$folder"
  rm "$folder/content/icon.png"
  : >"$folder/content/bump.wav"
  head -c 4096 /dev/urandom >"$folder/content/music.ogg"
  convert -size 7x5 xc:red "PNG32:$folder/content/trove.png"
  start_x_server
  start_game "$folder" "$folder/$(basename "$TALMETH")" SDL_AUDIODRIVER=dummy
  wait_for_window
  local game_window="$WINDOW"
  step "a box titled 'Talmeth: content damaged' names each file"
  find_window "Talmeth: content damaged" "$WAIT_LIMIT" "$GAME_PID" || fail "no box"
  wait_for_message "^Extract or install the game again"
  sed -n '/missing or damaged:/,/^Extract or install/p' "$WORK/game.err" | tr -d '\r' \
    >"$WORK/message.txt"
  local line
  for line in "  icon.png: missing" "  bump.wav: empty" \
    "  trove.png: 7 x 5 pixels, where the game draws it at 256 x 224"; do
    grep -qxF "$line" "$WORK/message.txt" || fail "no line '$line' in: $(cat "$WORK/message.txt")"
  done
  expect_box_shows "Talmeth: content damaged" content-damaged-box.png "$WORK/message.txt"
  "$TALMETH_CLOSE" "$WINDOW" || fail "talmeth-close could not close the box"
  WINDOW="$game_window"
  sed 's/^/  | /' "$WORK/message.txt"
  step "the game plays on: the title screen"
  expect_shown title_screen
  grep -q "^  music.ogg: damaged, not Ogg Vorbis music" "$WORK/message.txt" ||
    fail "music.ogg is not named as damaged"
  step "a key shows gate 0, Threshold, with its lock"
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  close_and_expect_exit_zero
}

# close_missing_content_box FOLDER: the box that says the content folder is
# missing, found by its title, names the content folder beside the program in
# FOLDER (as standard error shows), and under Windows no installed data
# folder, which only a Linux install has; it shows its whole message and
# holds the game until it is closed.
close_missing_content_box() {
  local folder="$1" game_window="$WINDOW"
  step "a box titled 'Talmeth: content missing' says where the game looked"
  find_window "Talmeth: content missing" "$WAIT_LIMIT" "$GAME_PID" || fail "no box"
  wait_for_message "^It was looked for in:"
  wait_for_message "beside the program\."
  # Under Wine the folder is a Windows path: its last part stands for it.
  grep -q "$(basename "$folder")[/\\]content[/\\]" "$WORK/game.err" ||
    fail "the content folder beside the program is not named"
  grep -q "^Extract the whole zip" "$WORK/game.err" || fail "no word of extracting the zip"
  if [ "${#LAUNCHER[@]}" -gt 0 ] && grep -q 'share[/\\]games' "$WORK/game.err"; then
    fail "a Windows build names the installed data folder of a Linux install"
  fi
  sed -n '/content folder/,/beside the program/p' "$WORK/game.err" | tr -d '\r' >"$WORK/message.txt"
  expect_box_shows "Talmeth: content missing" content-missing-box.png "$WORK/message.txt"
  "$TALMETH_CLOSE" "$WINDOW" || fail "talmeth-close could not close the box"
  WINDOW="$game_window"
  sed 's/^/  | /' "$WORK/message.txt"
}

# raise_window WINDOW: puts the window manager's frame of WINDOW over every
# other window.
raise_window() {
  local window="$1" parent
  parent_of() { xwininfo -children -id "$1" | awk '/Parent window id:/ { print $4 }'; }
  # The root window alone has no parent.
  while parent="$(parent_of "$window")" && [ "$(parent_of "$parent")" != 0x0 ]; do
    window="$parent"
  done
  xdotool windowraise "$window"
}

# expect_box_shows TITLE PICTURE MESSAGE: the message box in WINDOW, titled
# TITLE, is drawn, its picture kept as PICTURE among the artefacts, and,
# where --box-fit measures it, it shows the whole text of the file MESSAGE
# and its button. A desktop keeps a dialog over the window it belongs to
# (Windows always does); the small window manager here leaves it under the
# game's window, so it is raised first.
expect_box_shows() {
  local title="$1" picture="$2" message="$3" x y w h black changed started=$SECONDS
  step "the box is drawn, over any window of the game"
  raise_window "$WINDOW"
  # Drawn: no black patch of 7 x 7 pixels or more (the game's empty window
  # under a box not yet drawn is all black; letters are thinner), and the same
  # picture twice running. The box is measured again each time: on a loaded
  # machine it may be mapped before it is placed, and a crop of where it first
  # stood shows the black window beside it for as long as one waits.
  rm -f "$WORK/box.png"
  while true; do
    read -r x y w h <<<"$(window_geometry)"
    import -window root "$WORK/root.png" || fail "import could not take a screenshot"
    convert "$WORK/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$ARTIFACTS/$picture"
    black="$(convert "$ARTIFACTS/$picture" -fill white +opaque black -morphology Dilate Square:3 \
      -format '%[fx:round(100 * (1 - mean))]' info:)"
    changed="$(compare -metric AE "$ARTIFACTS/$picture" "$WORK/box.png" null: 2>&1)"
    [ "$black" = 0 ] && [ "$changed" = 0 ] && break
    [ $((SECONDS - started)) -lt "$WAIT_LIMIT" ] || fail "black patches cover $black % of the ${w}x$h box"
    cp "$ARTIFACTS/$picture" "$WORK/box.png"
    sleep 0.5
  done
  echo "   the box is ${w}x$h: $ARTIFACTS/$picture"
  [ -n "$BOX_FIT" ] || return 0
  step "the box holds its whole text and its button"
  # In the game's Wine session, not one of its own, which would wait for the
  # game to end.
  env -u TALMETH_WINE_OWN_SESSION "${LAUNCHER[@]}" "$BOX_FIT" "$title" 2>/dev/null |
    tr -d '\r' >"$WORK/box-fit.txt"
  local status="${PIPESTATUS[0]}"
  sed '/^text:$/,/^end of text$/d; s/^/   /' "$WORK/box-fit.txt"
  [ "$status" = 0 ] || fail "$(grep '^does not fit: \|^no window' "$WORK/box-fit.txt" | tr '\n' ' ')"
  sed -n '/^text:$/,/^end of text$/p' "$WORK/box-fit.txt" | sed '1d;$d' >"$WORK/box-text.txt"
  cmp -s "$WORK/box-text.txt" "$message" ||
    fail "the box's text is not the message: $(diff "$message" "$WORK/box-text.txt" | tr '\n' ' ')"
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
  step "standard error says why the game cannot start"
  wait_for_message "^Unable to initialise SDL's video: "
  grep "^Unable to initialise SDL's video: " "$WORK/game.err" | tr -d '\r' >"$WORK/message.txt"
  expect_box_shows Talmeth start-failure-box.png "$WORK/message.txt"
  step "the message box, drawn and measured, holds the game until it is closed"
  expect_running
  close_window
  step "a non-zero status"
  [ "$GAME_STATUS" != 0 ] || fail "exit status 0"
}

# stop_x_server: ends the window manager and the X server, for a scenario
# that starts another.
stop_x_server() {
  stop_processes "$WM_PID" "$XVFB_PID"
  WM_PID=""
  XVFB_PID=""
  # The next start names its display in this file afresh.
  rm -f "$WORK/display"
}

# exact_blocks SCALE: whether the window shows the logical screen with every
# logical pixel an exact SCALE x SCALE block; if not, the reason is in
# MISMATCH. The logical picture is left in $WORK/shot.png.
exact_blocks() {
  local scale="$1" x y w h diff
  read -r x y w h <<<"$(window_geometry)"
  import -window root "$WORK/root.png" || fail "import could not take a screenshot"
  convert "$WORK/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$WORK/window.png"
  convert "$WORK/window.png" -sample "${LOGICAL_W}x${LOGICAL_H}!" "$WORK/shot.png"
  convert "$WORK/shot.png" -sample "${w}x${h}!" "$WORK/blocks.png"
  diff="$(compare -metric AE "$WORK/window.png" "$WORK/blocks.png" null: 2>&1)"
  if [ "${diff%% *}" != 0 ]; then
    keep "$WORK/window.png" window.png
    MISMATCH="$diff of $((w * h)) pixels break the ${scale}x${scale} blocks"
    return 1
  fi
}

# expect_first_window SIZE SCALE PICTURE: on a fresh X server with a SIZE
# screen the game's window first opens at SCALE times the logical size, all of
# it on the screen, with every pixel sharp; the window's picture is kept as
# PICTURE among the artefacts.
expect_first_window() {
  local size="$1" scale="$2" picture="$3" x y w h
  XVFB_SCREEN_W="${size%x*}"
  XVFB_SCREEN_H="${size#*x}"
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  wait_for_size $((scale * LOGICAL_W)) $((scale * LOGICAL_H))
  read -r x y w h <<<"$(window_geometry)"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] ||
    [ $((x + w)) -gt "$XVFB_SCREEN_W" ] || [ $((y + h)) -gt "$XVFB_SCREEN_H" ]; then
    fail "the window stands at ($x, $y), ${w}x$h, on a $size screen"
  fi
  echo "   the window stands at ($x, $y), ${w}x$h"
  expect_shown_blocks "$scale"
  cp "$WORK/window.png" "$ARTIFACTS/$picture"
  close_and_expect_exit_zero
  stop_x_server
}

# Under Windows the game is DPI-aware: its window first opens at 4 times the
# display's scale, rounded down, as large as fits the screen, with every
# pixel sharp. Wine's scale is its LogPixels setting, changed here in a Wine
# prefix of the scenario's own.
scenario_dpi() {
  export TALMETH_WINE_PREFIX="$WORK/wine"
  local case dpi size scale
  for case in "192 2560x2048 8" "192 1600x1200 5" "96 2560x2048 4"; do
    read -r dpi size scale <<<"$case"
    step "at $dpi dots per inch on a $size screen the window opens at ${scale}x"
    "${LAUNCHER[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      >/dev/null 2>&1 || fail "wine reg could not set LogPixels"
    WINEPREFIX="$TALMETH_WINE_PREFIX" wineserver --wait
    expect_first_window "$size" "$scale" "window-$dpi-dpi-$size.png"
  done
}

# The first window fits the screen it opens on: four times the logical size
# where that fits with the window's frame, else the largest whole multiple
# that does.
scenario_fit() {
  local case size scale
  for case in "1366x768 3" "1280x1024 4"; do
    read -r size scale <<<"$case"
    step "on a $size screen the window opens at ${scale}x, all of it on the screen"
    expect_first_window "$size" "$scale" "window-$size.png"
  done
}

# expect_shown_blocks SCALE: waits until the window shows the title screen in
# exact blocks.
expect_shown_blocks() {
  local started=$SECONDS
  until exact_blocks "$1" && title_screen "$WORK/shot.png"; do
    [ $((SECONDS - started)) -lt "$WAIT_LIMIT" ] || fail "$MISMATCH"
    sleep 0.5
  done
}

# The soak: long play on one window, as a player leaves the game open. Keys
# at random (moves, shifts, undos, resets; the first gate opened on the way,
# the later ones beyond blind keys) with full screen in and out every
# SOAK_FULL_SCREEN_EVERY seconds, for TALMETH_SOAK_SECONDS (75 by default).
# The game's resident memory is taken at the start, after the warm-up (the
# first minute, or half of a shorter run) and at the end: what the game
# allocates it allocates early, so after the warm-up it may grow only within
# a bound far above what the renderer's caches move by. TALMETH_SOAK_SEED
# plays the same keys again.
readonly SOAK_SECONDS="${TALMETH_SOAK_SECONDS:-75}"
readonly SOAK_RSS_GROWTH_LIMIT_KB=$((32 * 1024))
readonly SOAK_FULL_SCREEN_EVERY=20
SOAK_FULL=false
SOAK_STARTED=0
declare -A SOAK_COUNTS=([moves]=0 [shifts]=0 [undos]=0 [resets]=0 ["full screen"]=0)

# game_process: the process running the game, GAME_PID or, through a
# launcher such as Wine's, the descendant of it that runs the program (its
# command name is the program's file name, cut as the kernel cuts it).
game_process() {
  local name pid queue=("$GAME_PID")
  name="$(basename "$TALMETH")"
  name="${name:0:15}"
  while [ "${#queue[@]}" -gt 0 ]; do
    pid="${queue[0]}"
    queue=("${queue[@]:1}")
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]; then
      echo "$pid"
      return 0
    fi
    # shellcheck disable=SC2207 # process ids split on white space
    queue+=($(cat /proc/"$pid"/task/*/children 2>/dev/null))
  done
  return 1
}

# soak_memory LABEL: prints the game's resident memory and CPU so far, and
# leaves the memory in SOAK_RSS_KB.
soak_memory() {
  local pid ticks
  pid="$(game_process)" || fail "no process named $(basename "$TALMETH") under the game's"
  SOAK_RSS_KB="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
  ticks="$(sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')"
  awk -v label="$1" -v at=$((SECONDS - SOAK_STARTED)) -v kb="$SOAK_RSS_KB" -v ticks="$ticks" \
    -v hz="$(getconf CLK_TCK)" -v pid="$pid" 'BEGIN {
      printf "   memory %s (%d s): resident %.1f MiB; CPU %.1f s so far (process %d)\n",
        label, at, kb / 1024, ticks / hz, pid
    }'
}

soak_toggle_full_screen() {
  send_keys key f
  if [ "$SOAK_FULL" = true ]; then
    SOAK_FULL=false
    wait_for_size "$WINDOW_W" "$WINDOW_H"
  else
    SOAK_FULL=true
    wait_for_size "$XVFB_SCREEN_W" "$XVFB_SCREEN_H"
  fi
  SOAK_COUNTS["full screen"]=$((SOAK_COUNTS["full screen"] + 1))
}

# soak_act: one thing a player does, then a pause of a player's length,
# short enough that some keys land while a shift is still animated.
soak_act() {
  local roll=$((RANDOM % 100)) directions=(Up Down Left Right)
  local direction="${directions[RANDOM % 4]}"
  if [ "$roll" -lt 40 ]; then
    send_keys key "$direction"
    SOAK_COUNTS[moves]=$((SOAK_COUNTS[moves] + 1))
  elif [ "$roll" -lt 75 ]; then
    send_keys keydown space
    send_keys key "$direction"
    send_keys keyup space
    SOAK_COUNTS[shifts]=$((SOAK_COUNTS[shifts] + 1))
  elif [ "$roll" -lt 90 ]; then
    send_keys key x
    SOAK_COUNTS[undos]=$((SOAK_COUNTS[undos] + 1))
  else
    send_keys key Tab
    SOAK_COUNTS[resets]=$((SOAK_COUNTS[resets] + 1))
  fi
  sleep "$(printf '0.%02d' $((5 + RANDOM % 36)))"
}

# soak_play_until SECONDS: plays until SECONDS after the start, toggling full
# screen as it goes; the game must be running all along.
soak_play_until() {
  local toggled=$SECONDS
  while [ $((SECONDS - SOAK_STARTED)) -lt "$1" ]; do
    soak_act
    expect_running
    if [ $((SECONDS - toggled)) -ge "$SOAK_FULL_SCREEN_EVERY" ]; then
      soak_toggle_full_screen
      toggled=$SECONDS
    fi
  done
}

scenario_soak() {
  local seed="${TALMETH_SOAK_SEED:-$((SRANDOM % 32768))}"
  local warm_up=$((SOAK_SECONDS < 120 ? SOAK_SECONDS / 2 : 60)) start_kb warm_kb end_kb
  RANDOM="$seed"
  echo "   $SOAK_SECONDS s of play with keys of seed $seed (TALMETH_SOAK_SEED=$seed plays them again)"
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy
  wait_for_window
  wait_for_size "$WINDOW_W" "$WINDOW_H"
  step "a key shows gate 0, Threshold"
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  SOAK_STARTED=$SECONDS
  soak_memory "at the start"
  start_kb="$SOAK_RSS_KB"

  step "three shifts open gate 0 and gate 1 appears"
  open_first_gate_watched

  step "random play until $warm_up s"
  soak_play_until "$warm_up"
  soak_memory "after the warm-up"
  warm_kb="$SOAK_RSS_KB"
  step "random play until $SOAK_SECONDS s"
  soak_play_until "$SOAK_SECONDS"
  if [ "$SOAK_FULL" = true ]; then
    soak_toggle_full_screen
  fi
  soak_memory "at the end"
  end_kb="$SOAK_RSS_KB"
  local what counts=""
  for what in moves shifts undos resets "full screen"; do
    counts+="${SOAK_COUNTS[$what]} $what, "
  done
  echo "   ${counts%, } in $((SECONDS - SOAK_STARTED)) s"

  step "the resident memory grew by less than $((SOAK_RSS_GROWTH_LIMIT_KB / 1024)) MiB after the warm-up"
  [ $((end_kb - warm_kb)) -lt "$SOAK_RSS_GROWTH_LIMIT_KB" ] ||
    fail "it grew from $warm_kb KB to $end_kb KB ($start_kb KB at the start)"
  close_and_expect_exit_zero
}

# now_ms: the wall clock in milliseconds.
now_ms() { date +%s%3N; }

# key_shift SHIFT [CHECK ARGS...]: the shift SHIFT (U3: column 3 up, L0:
# row 0 left) by the keys, from the lock at rest in $WORK/lock.txt: the
# cursor walked onto the line the short way round (it wraps) and seen there,
# then Space held and the direction pressed until the new lock is seen at
# rest, or until CHECK accepts the screen. The game takes one direction a
# frame, so the walk's keys stand a few frames apart. SHIFTED_AT is when the
# direction went.
SHIFTED_AT=0
key_shift() {
  local way="${1:0:1}" line="${1:1}" w h c r grid at size forward back steps i
  shift
  read -r w h c r grid <"$WORK/lock.txt"
  case "$way" in
    U | D) at="$c" size="$w" forward=Right back=Left ;;
    *) at="$r" size="$h" forward=Up back=Down ;;
  esac
  steps=$(((line - at + size) % size))
  if [ $((2 * steps)) -gt "$size" ]; then
    steps=$((size - steps))
    forward="$back"
  fi
  for ((i = 0; i < steps; i++)); do
    send_keys key "$forward"
    sleep 0.15
  done
  case "$way" in
    U | D) expect_shown cursor_at "$w" "$h" "$line" "$r" plain ;;
    *) expect_shown cursor_at "$w" "$h" "$c" "$line" plain ;;
  esac
  send_keys keydown space
  case "$way" in
    U) send_keys key Up ;;
    D) send_keys key Down ;;
    L) send_keys key Left ;;
    R) send_keys key Right ;;
  esac
  SHIFTED_AT="$(now_ms)"
  # Space is let go once the new lock is seen: let go before the game has
  # taken the direction, it would make the shift a move of the cursor.
  if [ "$#" -gt 0 ]; then
    expect_shown "$@"
  else
    expect_shown lock_at_rest "$grid"
  fi
  send_keys keyup space
}

# hint_way GATE: the shifts that open gate GATE of seed 0, as
# talmeth-run's hint names them one after the other from its start lock.
hint_way() {
  local gate="$1" next way=()
  next="$(printf '%s\t' "$gate" | "$TALMETH_RUN" --hint 0)"
  while [ "$next" != open ]; do
    if ! [[ "$next" =~ ^[UDLR][0-9]+$ ]] || [ "${#way[@]}" -gt 150 ]; then
      fail "the hint for gate $gate after ${way[*]} is '$next'"
    fi
    way+=("$next")
    next="$(printf '%s\t%s' "$gate" "${way[*]}" | "$TALMETH_RUN" --hint 0)"
  done
  echo "${way[*]}"
}

# The window unmapped for HIDDEN_SECONDS between gates 1 and 2, as a
# minimised window is: nobody plays then, and the trove's TIME leaves it
# out. The run is seed 0's (every random byte zero, through the preloaded
# TALMETH_ZERO_RANDOM), each gate opened by the keys along the shifts
# talmeth-run's hint names, each once the lock is seen at rest after the
# one before. Cut to whole seconds, TIME lies between the time from gate 0
# seen to the last shift and the time from the key on the title to the
# trove seen, each less the time unmapped.
readonly HIDDEN_SECONDS=20
scenario_hidden_time() {
  if ! [ -x "${TALMETH_RUN:-}" ] || ! [ -f "${TALMETH_ZERO_RANDOM:-}" ]; then
    fail "TALMETH_RUN and TALMETH_ZERO_RANDOM must name talmeth-run and the zero random source"
  fi
  local names=() gate way move started gate_zero hidden_from hidden_ms=0 trove
  mapfile -t names < <("$TALMETH_RUN" 0 | cut -f2)
  start_x_server
  start_game "$HOME_DIR" "$TALMETH" SDL_AUDIODRIVER=dummy LD_PRELOAD="$TALMETH_ZERO_RANDOM"
  wait_for_window
  wait_for_size "$WINDOW_W" "$WINDOW_H"
  step "a key shows gate 0; its known way opens it"
  expect_shown title_screen
  started="$(now_ms)"
  send_keys key Return
  expect_shown puzzle_screen 0 Threshold "" "1 2 1 2 1 2 1 2 1"
  gate_zero="$(now_ms)"
  open_first_gate_watched
  for ((gate = 1; gate < ${#names[@]}; gate++)); do
    way="$(hint_way "$gate")" || exit 1
    step "gate $gate, ${names[gate]}, opened by $way"
    expect_shown lock_at_rest
    for move in ${way% *}; do
      [ "$way" = "${way% *}" ] || key_shift "$move"
    done
    if [ $((gate + 1)) -eq "${#names[@]}" ]; then
      key_shift "${way##* }" trove_ending "Any key ends the game"
      break
    fi
    key_shift "${way##* }" gate_named "${names[gate + 1]}"
    if [ "$gate" = 1 ]; then
      step "the window unmapped for $HIDDEN_SECONDS s, then mapped again"
      hidden_from="$(now_ms)"
      xdotool windowunmap --sync "$WINDOW" || fail "xdotool could not unmap the window"
      sleep "$HIDDEN_SECONDS"
      xdotool windowmap --sync "$WINDOW" || fail "xdotool could not map the window"
      hidden_ms=$(($(now_ms) - hidden_from))
    fi
  done
  trove="$(now_ms)"
  local least=$(((SHIFTED_AT - gate_zero - hidden_ms) / 1000 - 1))
  local most=$(((trove - started - hidden_ms + 999) / 1000 + 1))
  step "TIME is $least to $most s: the $((hidden_ms / 1000)) s unmapped left out"
  expect_shown trove_time "$((least < 0 ? 0 : least))" "$most"
  echo "   TIME $(cat "$WORK/time.txt") s; $(((trove - started) / 1000)) s from the key on the title to the trove"
  close_and_expect_exit_zero
}

case "$SCENARIO" in
  play) scenario_play ;;
  hidden-time) scenario_hidden_time ;;
  hint) scenario_hint ;;
  mouse) scenario_mouse ;;
  close-title) scenario_close_title ;;
  no-content) scenario_no_content ;;
  any-folder) scenario_any_folder ;;
  damaged-content) scenario_damaged_content ;;
  no-video) scenario_no_video ;;
  start-failure-box) scenario_start_failure_box ;;
  dpi) scenario_dpi ;;
  fit) scenario_fit ;;
  soak) scenario_soak ;;
  *)
    echo "unknown scenario: $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASSED: $SCENARIO"
