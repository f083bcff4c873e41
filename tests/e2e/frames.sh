# Pictures of the game's screens painted with ImageMagick from content/, and
# comparisons of screenshots with them; shared by the end-to-end tests of
# every build. Source it with ROOT (the repository) and WORK (a scratch
# folder) set; a mismatch leaves its reason in MISMATCH and its pictures in
# $WORK/keep.

readonly LOGICAL_W=256
readonly LOGICAL_H=224
# Colour distance under which two pixels count as the same: blending on the GPU
# path and in ImageMagick may round differently.
readonly FUZZ=4%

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

# The first gate names the controls on the lock's empty rows: the keyboard's,
# or with CONTROLS_OF=controller those of the controller last used (a pad with
# no button for full screen leaves that one to the keyboard).
readonly FIRST_GATE_KEYBOARD_CONTROLS=("Arrows: move" "Hold Space +" "Arrows: shift"
  "X: undo" "Tab: reset lock" "F: full screen")
readonly FIRST_GATE_CONTROLLER_CONTROLS=("D-pad: move" "Hold B +" "D-pad: shift"
  "A: undo" "Back: reset lock" "F: full screen")
# The title names them one at a time under its prompt.
readonly TITLE_CONTROLS=("Arrows: move" "Hold Space + Arrows: shift" "X: undo"
  "Tab: reset lock" "F: full screen")

# controls_shown ARRAY: sets ARRAY to the first gate's controls for the
# device of CONTROLS_OF.
controls_shown() {
  local -n shown="$1"
  shown=("${FIRST_GATE_KEYBOARD_CONTROLS[@]}")
  if [ "${CONTROLS_OF:-keyboard}" = controller ]; then
    shown=("${FIRST_GATE_CONTROLLER_CONTROLS[@]}")
  fi
}

# Cells of messages.png the puzzle screen shows in its status display.
readonly MESSAGE_CLOSED=3
readonly MESSAGE_STUCK=10

# frame_progress GATE: the column of gates left of the lock, the first at the
# bottom: the emblems up to this gate's, and a small teal arrowhead at it.
frame_progress() {
  local gate="$1" g middle
  for ((g = 0; g <= gate; g++)); do
    frame_cell glyphs.png 16 16 8 $((8 + g)) 16 $((160 - 16 * g))
  done
  middle=$((168 - 16 * gate))
  FRAME+=(-fill "#52D1B8"
    -draw "rectangle 11,$((middle - 3)) 11,$((middle + 2))"
    -draw "rectangle 12,$((middle - 2)) 12,$((middle + 1))"
    -draw "rectangle 13,$((middle - 1)) 13,$middle")
}

# The puzzle screen without lock tiles and cursor, painted as FRAME.
frame_puzzle_screen() {
  local gate="$1" name="$2" solution_rows="$3"
  frame_backdrop terminal.png
  frame_text magnetic.png "$name" 128 16
  frame_cell glyphs.png 16 16 8 $((8 + gate)) 120 32
  frame_progress "$gate"
  local i=0 j row line
  local -a controls
  controls_shown controls
  if [ "$gate" = 0 ]; then
    # Six lines 13 pixels apart over the lock, the rule of clearing in five
    # messages.png cells beside it.
    for line in "${controls[@]}"; do
      frame_text magnetic.png "$line" 128 $((46 + 13 * i))
      i=$((i + 1))
    done
    for ((i = 0; i < 5; i++)); do
      frame_cell messages.png 64 8 1 $((11 + i)) 120 $((130 + 9 * i))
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

# puzzle_screen SHOT GATE NAME SOLUTION_ROWS GLYPHS [STUCK [CURSOR_C CURSOR_R]]:
# the whole frame of a lock of up to 3x3 with the cursor at (0, 0) or at the
# cell given. GLYPHS lists the cells of the 3x3 board row by row from the
# bottom: "?" for a tile that may show any glyph from 1 to 4, "." for a cell
# without a tile. STUCK "stuck" expects the status of a lock that can no
# longer be opened (and, after the first gate, the undo and reset keys named
# over the board). The shot with the cursor's cell blanked is left in
# $WORK/compared.png.
puzzle_screen() {
  local shot="$1" gate="$2" name="$3" solution_rows="$4" stuck="${6:-}"
  local cursor_c="${7:-0}" cursor_r="${8:-0}"
  local -a glyphs
  read -r -a glyphs <<<"$5"
  frame_puzzle_screen "$gate" "$name" "$solution_rows"
  local message=$MESSAGE_CLOSED
  if [ "$stuck" = stuck ]; then
    message=$MESSAGE_STUCK
    if [ "$gate" != 0 ]; then
      local -a controls
      controls_shown controls
      frame_text magnetic.png "${controls[3]}" 128 48
      frame_text magnetic.png "${controls[4]}" 128 64
    fi
  fi
  frame_write "$WORK/background.png"
  local c r glyph k=0
  for ((r = 0; r < 3; r++)); do
    for ((c = 0; c < 3; c++)); do
      glyph="${glyphs[k]}"
      k=$((k + 1))
      if [ "$glyph" = . ] || { [ "$c" = "$cursor_c" ] && [ "$r" = "$cursor_r" ]; }; then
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
  frame_cell messages.png 64 8 1 "$message" 96 192
  frame_write "$WORK/expected.png"
  cp "$shot" "$WORK/compared.png"
  blank_region "$WORK/compared.png" "$(tile_x "$cursor_c")" "$(tile_y "$cursor_r")" 16 16
  blank_region "$WORK/expected.png" "$(tile_x "$cursor_c")" "$(tile_y "$cursor_r")" 16 16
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
  region_matches "status message $message" "$WORK/compared.png" "$WORK/expected.png" \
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
