# Pictures of the game's screens painted with ImageMagick from content/, and
# comparisons of screenshots with them; shared by the end-to-end tests of
# every build. Source it with ROOT (the repository) and WORK (a scratch
# folder) set; a mismatch leaves its reason in MISMATCH and its pictures in
# $WORK/keep.
# shellcheck disable=SC2154 # the k... names are set by read_constants

# read_constants HEADER: a shell variable for every `constexpr int kName =
# value;` line of the game's header, with the game's value: the pictures
# stand where the game draws them and show the cells it draws.
read_constants() {
  local name value
  while read -r name value; do
    printf -v "$name" '%d' "$((value))"
  done < <(sed -nE 's/^ *constexpr (unsigned )?int (k[A-Za-z0-9]+) = ([^;]+);.*/\2 \3/p' "$1")
}
read_constants "$ROOT/game/puzzle_layout.h"
read_constants "$ROOT/game/palette.h"

readonly LOGICAL_W=$kScreenWidth
readonly LOGICAL_H=$kScreenHeight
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

# frame_text FONT TEXT X Y: centred text, as the screens write it.
frame_text() {
  local font="$1" text="$2" x="$3" y="$4" i code
  local pen=$((x - kFontWidth * ${#text} / 2))
  for ((i = 0; i < ${#text}; i++)); do
    code="$(printf '%d' "'${text:i:1}")"
    frame_cell "$font" "$kFontWidth" "$kFontHeight" "$kFontColumns" "$((code - kFontFirstChar))" \
      "$((pen + kFontWidth * i))" "$y"
  done
}

# frame_glyph CELL X Y and frame_message CELL X Y: one cell of glyphs.png or
# of messages.png.
frame_glyph() {
  frame_cell glyphs.png "$kCellSize" "$kCellSize" "$kGlyphColumns" "$@"
}
frame_message() {
  frame_cell messages.png "$kMessageWidth" "$kMessageHeight" "$kMessageColumns" "$@"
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

tile_x() { echo $((kLockLeft + kCellSize * $1)); }
tile_y() { echo $((kLockBottomRow - kCellSize * $1)); }

# best_glyph SHOT BACKDROP_FRAME C R FIRST LAST: the glyph among FIRST..LAST
# whose picture matches lock tile (C, R) exactly, or nothing.
best_glyph() {
  local shot="$1" c="$3" r="$4" glyph x y
  x="$(tile_x "$c")"
  y="$(tile_y "$r")"
  for ((glyph = $5; glyph <= $6; glyph++)); do
    # A FRAME of its own: the caller's picture is still being painted.
    local -a FRAME=("$2")
    frame_glyph "$glyph" "$x" "$y"
    frame_write "$WORK/candidate.png"
    if [ "$(differing_pixels "$shot" "$WORK/candidate.png" "$x" "$y" "$kCellSize" "$kCellSize")" \
      = 0 ]; then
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
readonly TITLE_CONTROLS=("Arrows: move" "Hold Space + Arrows: shift" "V: hint" "X: undo"
  "C: redo" "Tab: reset lock" "F: full screen")

# controls_shown ARRAY: sets ARRAY to the first gate's controls for the
# device of CONTROLS_OF.
controls_shown() {
  local -n shown="$1"
  shown=("${FIRST_GATE_KEYBOARD_CONTROLS[@]}")
  if [ "${CONTROLS_OF:-keyboard}" = controller ]; then
    shown=("${FIRST_GATE_CONTROLLER_CONTROLS[@]}")
  fi
}

# frame_progress GATE: the column of gates left of the lock, the first at the
# bottom: the emblems up to this gate's, and a small teal arrowhead at it.
frame_progress() {
  local gate="$1" g middle depth x
  for ((g = 0; g <= gate; g++)); do
    frame_glyph $((kFirstEmblemCell + g)) "$kProgressX" $((kLockBottomRow - kCellSize * g))
  done
  middle=$((kLockBottomRow - kCellSize * gate + kCellSize / 2))
  FRAME+=(-fill "$(printf '#%06X' "$kAqua")")
  for ((depth = 0; depth < 3; depth++)); do
    x=$((kPointerX + depth))
    FRAME+=(-draw "rectangle $x,$((middle - 3 + depth)) $x,$((middle + 2 - depth))")
  done
}

# The puzzle screen without lock tiles and cursor, painted as FRAME.
frame_puzzle_screen() {
  local gate="$1" name="$2" solution_rows="$3"
  frame_backdrop terminal.png
  frame_text magnetic.png "$name" "$kNameX" "$kNameY"
  frame_glyph $((kFirstEmblemCell + gate)) "$kEmblemX" "$kEmblemY"
  frame_progress "$gate"
  local i=0 j row line
  local -a controls
  controls_shown controls
  if [ "$gate" = 0 ]; then
    # The controls over the lock, the rule of clearing beside it.
    for line in "${controls[@]}"; do
      frame_text magnetic.png "$line" "$kControlsCentreX" \
        $((kControlsTop + kControlsLineHeight * i))
      i=$((i + 1))
    done
    for ((i = 0; i < kRuleLines; i++)); do
      frame_message $((kRuleFirstMessage + i)) "$kRuleX" $((kRuleTop + kRuleLineHeight * i))
    done
    i=0
  fi
  # The solution's rows, bottom row first, stand right of the lock (glyph A
  # is cell 1).
  for row in $solution_rows; do
    for ((j = 0; j < ${#row}; j++)); do
      frame_glyph $(($(printf '%d' "'${row:j:1}") - 64)) \
        $((kSolutionLeft + kCellSize * j)) $((kLockBottomRow - kCellSize * i))
    done
    i=$((i + 1))
  done
  # The goal of the first gates in words above the pattern: "EMPTY THE LOCK"
  # and "LEAVE ONLY THIS", one messages.png cell a word.
  if [ "$gate" -lt "$kGoalGates" ]; then
    for ((i = 0; i < kGoalLines; i++)); do
      frame_message $((kFirstGoalMessage + kGoalLines * gate + i)) "$kGoalX" \
        $((kGoalTop + kGoalLineHeight * i))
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
  local message=$kMessageClosed
  if [ "$stuck" = stuck ]; then
    message=$kMessageStuck
    if [ "$gate" != 0 ]; then
      local -a controls
      controls_shown controls
      frame_text magnetic.png "${controls[3]}" "$kControlsCentreX" "$kHelpTop"
      frame_text magnetic.png "${controls[4]}" "$kControlsCentreX" $((kHelpTop + kHelpLineHeight))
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
      frame_glyph "$glyph" "$(tile_x "$c")" "$(tile_y "$r")"
    done
  done
  frame_message "$message" "$kMessageX" "$kMessageY"
  frame_write "$WORK/expected.png"
  cp "$shot" "$WORK/compared.png"
  local picture
  for picture in compared expected; do
    blank_region "$WORK/$picture.png" "$(tile_x "$cursor_c")" "$(tile_y "$cursor_r")" \
      "$kCellSize" "$kCellSize"
  done
  region_matches "gate name '$name'" "$WORK/compared.png" "$WORK/expected.png" \
    $((kNameX - kFontWidth * ${#name} / 2)) "$kNameY" $((kFontWidth * ${#name})) "$kFontHeight" ||
    return 1
  region_matches "emblem of gate $gate" "$WORK/compared.png" "$WORK/expected.png" \
    "$kEmblemX" "$kEmblemY" "$kCellSize" "$kCellSize" || return 1
  for ((r = 0; r < 3; r++)); do
    for ((c = 0; c < 3; c++)); do
      region_matches "lock tile ($c, $r)" "$WORK/compared.png" "$WORK/expected.png" \
        "$(tile_x "$c")" "$(tile_y "$r")" "$kCellSize" "$kCellSize" || return 1
    done
  done
  region_matches "solution pattern '$solution_rows'" "$WORK/compared.png" "$WORK/expected.png" \
    "$kSolutionLeft" $((kLockBottomRow - kCellSize * (kBoardRows - 1))) \
    $((kSolutionRight - kSolutionLeft)) $((kCellSize * kBoardRows)) || return 1
  region_matches "status message $message" "$WORK/compared.png" "$WORK/expected.png" \
    "$kMessageX" "$kMessageY" "$kMessageWidth" "$kMessageHeight" || return 1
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
  blank_region "$1" "$(tile_x 0)" "$(tile_y 0)" "$kCellSize" "$kCellSize"
  region_matches "$3" "$1" "$2" 0 0 "$LOGICAL_W" "$LOGICAL_H"
}
