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
# no button for full screen leaves that one to the keyboard), or with
# CONTROLS_OF=touch the finger's on the lock and the web page's own buttons.
readonly FIRST_GATE_KEYBOARD_CONTROLS=("Arrows: move" "Hold Space +" "Arrows: shift"
  "X: undo" "Tab: reset lock" "F: full screen")
readonly FIRST_GATE_CONTROLLER_CONTROLS=("D-pad: move" "Hold B +" "D-pad: shift"
  "A: undo" "Back: reset lock" "F: full screen")
readonly FIRST_GATE_TOUCH_CONTROLS=("Tap a cell: move" "Swipe a line" "to shift it"
  "Undo: undo" "Reset: undo all" "Full: fullscreen")
# With CONTROLS_OF=mouse, once a mouse button has been used: the mouse's ways,
# and the plates for the mouse on the casing (label, left, top).
readonly FIRST_GATE_MOUSE_CONTROLS=("Click cell: move" "Drag a line" "to shift it"
  "R-click: undo" "Reset: undo all" "Full: fullscreen")
readonly MOUSE_PLATES=("Undo $kUndoControlX $kUndoControlY" "Redo $kRedoControlX $kRedoControlY"
  "Hint $kHintControlX $kHintControlY" "Reset $kResetControlX $kResetControlY"
  "Full $kFullControlX $kFullControlY")
# The title names them one at a time under its prompt; on a page with its
# buttons for fingers (CONTROLS_OF=touch) it speaks of taps and those buttons.
readonly TITLE_CONTROLS=("Arrows: move" "Hold Space + Arrows: shift"
  "Left Shift, then Arrows: shift" "V: hint" "X: undo" "C: redo" "Tab: reset lock"
  "F: full screen")
readonly TITLE_TOUCH_CONTROLS=("Tap a cell: move" "Swipe a line to shift it"
  "Shift, then Pad: shift" "Hint: hint" "Undo: undo" "Redo: redo" "Reset: undo all"
  "Full: fullscreen")

# controls_shown ARRAY: sets ARRAY to the first gate's controls for the
# device of CONTROLS_OF.
controls_shown() {
  local -n shown="$1"
  shown=("${FIRST_GATE_KEYBOARD_CONTROLS[@]}")
  case "${CONTROLS_OF:-keyboard}" in
    controller) shown=("${FIRST_GATE_CONTROLLER_CONTROLS[@]}") ;;
    touch) shown=("${FIRST_GATE_TOUCH_CONTROLS[@]}") ;;
    mouse) shown=("${FIRST_GATE_MOUSE_CONTROLS[@]}") ;;
  esac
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

# frame_mouse_plates: with CONTROLS_OF=mouse, the plates for the mouse, none
# held: glass in a bronze frame, the label in the gold font.
frame_mouse_plates() {
  [ "${CONTROLS_OF:-keyboard}" = mouse ] || return 0
  local plate label x y
  for plate in "${MOUSE_PLATES[@]}"; do
    read -r label x y <<<"$plate"
    FRAME+=(-fill "$(printf '#%06X' "$kBronze")"
      -draw "rectangle $x,$y $((x + kControlWidth - 1)),$((y + kControlHeight - 1))"
      -fill "$(printf '#%06X' "$kInk")"
      -draw "rectangle $((x + 1)),$((y + 1)) $((x + kControlWidth - 2)),$((y + kControlHeight - 2))")
    frame_text magnetic.png "$label" $((x + kControlWidth / 2)) $((y - kControlLabelRise))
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
  frame_mouse_plates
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
  local line prompt="Press any key" lines=("${TITLE_CONTROLS[@]}")
  if [ "${CONTROLS_OF:-keyboard}" = touch ]; then
    prompt="Tap to start"
    lines=("${TITLE_TOUCH_CONTROLS[@]}")
  fi
  for line in "${lines[@]}"; do
    frame_backdrop title.png
    frame_text text.png "$prompt" 128 192
    frame_text text.png "$line" 128 208
    frame_write "$WORK/expected.png"
    region_matches "title picture" "$1" "$WORK/expected.png" 0 0 "$LOGICAL_W" 192 || return 1
    region_matches "'$prompt' and '$line'" "$1" "$WORK/expected.png" \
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

# The hint, read from a logical screenshot as a player reads it. The line to
# shift next is outlined by a 1-pixel kAquaL rectangle exactly on its cells'
# bounds with a 1-pixel kInk rectangle just outside it; the second press adds
# a filled kAquaL arrowhead at the line's foot, in the 8 pixels beyond the
# lock left of a row or under a column. The cursor is drawn over the
# outline, so that is read where the cursor leaves it visible, and the
# arrowhead's direction from where its pixels lie against the middle of the
# band it stands in: its wide base outweighs its tip. Tiles are told by their
# inner 10x10 pixels, which neither cursor touches, the cursor by the pixel
# (3, 1) of its cell, which the outline does not reach: gold when the cursor
# is plain, teal when the shift button arms it, the tile's dark rim without a
# cursor.
# How deep the arrowhead's band is, its dark edge included.
readonly FOOT=8
# shellcheck disable=SC2016 # an awk program, its own variables
readonly LOCK_READER='
# Inputs: the bare board and the glyph sheet as lines "x y r g b a", then the
# shot of the board as a plain PPM.
function near(x, y, r, g, b) {
  return R[x, y] - r <= tol && r - R[x, y] <= tol && G[x, y] - g <= tol && g - G[x, y] <= tol &&
         B[x, y] - b <= tol && b - B[x, y] <= tol
}
function near_colour(x, y, rgb) {
  return near(x, y, int(rgb / 65536), int(rgb / 256) % 256, rgb % 256)
}
FNR == 1 { source++ }
source == 1 { BR[$1 + ox, $2 + oy] = $3; BG[$1 + ox, $2 + oy] = $4; BB[$1 + ox, $2 + oy] = $5; next }
source == 2 {
  SR[$1, $2] = $3; SG[$1, $2] = $4; SB[$1, $2] = $5
  # Where either cursor covers its cell.
  cell = int($2 / size) * columns + int($1 / size)
  if ($6 > 0 && (cell == cursor_cell || cell == armed_cell)) {
    cursor_mask[$1 % size, $2 % size] = 1
  }
  next
}
{
  for (i = 1; i <= NF; i++) {
    if (header < 4) {
      if (header == 1) {
        width = $i
      }
      header++
      continue
    }
    p = int(n / 3)
    x = p % width + ox
    y = int(p / width) + oy
    if (n % 3 == 0) {
      R[x, y] = $i
    } else if (n % 3 == 1) {
      G[x, y] = $i
    } else {
      B[x, y] = $i
    }
    n++
  }
}
# The glyph whose inner pixels the cell (x, y) shows, 0 for the bare board,
# -1 for anything else (a tile on its way, a glyph fading out).
function classify(x, y,   g, sx, sy, i, j, same) {
  for (g = 1; g <= kinds; g++) {
    sx = (g % columns) * size
    sy = int(g / columns) * size
    same = 1
    for (j = inner; j < size - inner && same; j++) {
      for (i = inner; i < size - inner && same; i++) {
        same = near(x + i, y + j, SR[sx + i, sy + j], SG[sx + i, sy + j], SB[sx + i, sy + j])
      }
    }
    if (same) {
      return g
    }
  }
  for (j = inner; j < size - inner; j++) {
    for (i = inner; i < size - inner; i++) {
      if (!near(x + i, y + j, BR[x + i, y + j], BG[x + i, y + j], BB[x + i, y + j])) {
        return -1
      }
    }
  }
  return 0
}
function cell_x(c) { return left + size * c }
function cell_y(r) { return bottom - size * r }
function in_cursor(x, y) {
  return cursors == 1 && x >= cell_x(cursor_c) && x < cell_x(cursor_c) + size &&
         y >= cell_y(cursor_r) && y < cell_y(cursor_r) + size &&
         ((x - cell_x(cursor_c)), (y - cell_y(cursor_r))) in cursor_mask
}
# How the outline of column (vertical) or row K fits the aqua pixels:
# every one on its rectangle or on an arrowhead at its foot, nearly all the
# rectangle and its dark edge seen where the cursor leaves them. Sets the
# arrowhead found on it.
function fits(vertical, k,   x0, x1, y0, y1, fx0, fx1, fy0, fy1, mx, my, p, xy, x, y, ring, seen,
              edge, dark) {
  if (vertical) {
    x0 = cell_x(k); x1 = x0 + size - 1
    y1 = bottom + size - 1; y0 = y1 + 1 - size * h
    fx0 = x0; fx1 = x1; fy0 = y1 + 1; fy1 = y1 + foot
  } else {
    x0 = left; x1 = left + size * w - 1
    y0 = cell_y(k); y1 = y0 + size - 1
    fx0 = x0 - foot; fx1 = x0 - 1; fy0 = y0; fy1 = y1
  }
  # The middle of the foot: along the line that of its band, across it that
  # of the line.
  mx = (fx0 + fx1 + 1) / 2
  my = (fy0 + fy1 + 1) / 2
  arrow_n = 0; arrow_x = 0; arrow_y = 0
  for (p in aqua) {
    split(p, xy, SUBSEP)
    x = xy[1] + 0; y = xy[2] + 0
    if (x >= fx0 && x <= fx1 && y >= fy0 && y <= fy1) {
      arrow_n++; arrow_x += x + 0.5 - mx; arrow_y += y + 0.5 - my
      continue
    }
    if (x < x0 || x > x1 || y < y0 || y > y1) {
      return 0
    }
    if (x != x0 && x != x1 && y != y0 && y != y1) {
      return 0
    }
  }
  ring = seen = edge = dark = 0
  for (y = y0 - 1; y <= y1 + 1; y++) {
    for (x = x0 - 1; x <= x1 + 1; x++) {
      if (in_cursor(x, y)) {
        continue
      }
      if (x == x0 - 1 || x == x1 + 1 || y == y0 - 1 || y == y1 + 1) {
        edge++; dark += near_colour(x, y, ink)
      } else if (x == x0 || x == x1 || y == y0 || y == y1) {
        ring++; seen += ((x, y) in aqua)
      }
    }
  }
  return ring > 0 && seen >= 0.9 * ring && dark >= 0.9 * edge
}
# The arrowhead on the line found: its pixels lean to its base, behind the
# tip (by 5/6 of a pixel for six rows from a tip of two pixels to a base of
# twelve), and stand across the line about its middle.
function direction(vertical,   along, across) {
  if (arrow_n == 0) {
    return "none"
  }
  along = (vertical ? arrow_y : arrow_x) / arrow_n
  across = (vertical ? arrow_x : arrow_y) / arrow_n
  if (arrow_n < 8 || across > 1.5 || across < -1.5 || (along < 0.4 && along > -0.4)) {
    return sprintf("unclear (%d pixels, %.2f along the line and %.2f across it from its middle)",
                   arrow_n, along, across)
  }
  if (vertical) {
    return along > 0 ? "Up" : "Down"
  }
  return along > 0 ? "Left" : "Right"
}
END {
  problem = ""
  if (w == "") {
    # The lock at rest: every cell a glyph or bare, the glyphs a rectangle
    # from the bottom left cell.
    grid = ""
    for (r = 0; r < rows; r++) {
      for (c = 0; c < rows; c++) {
        kind[c, r] = classify(cell_x(c), cell_y(r))
        if (kind[c, r] < 0 && problem == "") {
          problem = sprintf("cell (%d, %d) shows neither a glyph at rest nor the bare board", c, r)
        }
      }
    }
    for (w = 0; w < rows && kind[w, 0] > 0; w++) {}
    for (h = 0; h < rows && kind[0, h] > 0; h++) {}
    for (r = 0; r < rows; r++) {
      for (c = 0; c < rows; c++) {
        if ((c < w && r < h) != (kind[c, r] > 0) && problem == "") {
          problem = sprintf("the glyphs do not fill a %dx%d lock from the bottom left: cell (%d, %d)",
                            w, h, c, r)
        }
        if (c < w && r < h) {
          grid = grid kind[c, r]
        }
      }
      if (r < h) {
        grid = grid (r + 1 < h ? "/" : "")
      }
    }
    print "grid\t" grid
  }
  print "size\t" w " " h
  cursors = 0
  for (r = 0; r < h; r++) {
    for (c = 0; c < w; c++) {
      x = cell_x(c) + 3
      y = cell_y(r) + 1
      state = R[x, y] > 100 ? "plain" : (G[x, y] > 100 ? "armed" : "")
      if (state != "") {
        cursors++; cursor_c = c; cursor_r = r; cursor_state = state
      }
    }
  }
  print "cursor\t" (cursors == 1 ? cursor_state " " cursor_c " " cursor_r \
                                 : (cursors == 0 ? "none" : cursors " cells"))
  n = 0
  for (y = cell_y(rows - 1); y < bottom + size + foot; y++) {
    for (x = left - foot; x < left + size * rows; x++) {
      if (near_colour(x, y, aqual) && !in_cursor(x, y)) {
        aqua[x, y] = 1
        n++
        if (n == 1 || x < ax0) ax0 = x
        if (n == 1 || x > ax1) ax1 = x
        if (n == 1 || y < ay0) ay0 = y
        if (n == 1 || y > ay1) ay1 = y
      }
    }
  }
  print "aqua\t" n (n > 0 ? sprintf(" from (%d, %d) to (%d, %d)", ax0, ay0, ax1, ay1) : "")
  line = "none"
  if (n > 0) {
    found = 0
    for (vertical = 0; vertical <= 1; vertical++) {
      for (k = 0; k < (vertical ? w : h); k++) {
        # A line of one cell never shifts.
        if ((vertical ? h : w) > 1 && fits(vertical, k)) {
          found++
          line = (vertical ? "column " : "row ") k
          arrow = direction(vertical)
        }
      }
    }
    if (found != 1) {
      line = found == 0 ? "unclear (the outline fits no line of the lock)" \
                        : "unclear (" found " lines fit)"
      arrow = "none"
    }
    print "arrow\t" arrow
  }
  print "line\t" line
  print "problem\t" problem
}'

# pixel_list: ImageMagick's text of a picture as lines "x y r g b a".
pixel_list() {
  sed -nE 's/^([0-9]+),([0-9]+): \(([0-9]+),([0-9]+),([0-9]+)(,([0-9]+))?\).*/\1 \2 \3 \4 \5 \7/p' |
    awk '{ print $1, $2, $3, $4, $5, NF == 6 ? $6 : 255 }'
}

# read_lock SHOT [W H]: reads the board of a logical screenshot into
# LOCK_GRID (the glyph numbers row by row from the bottom, "/" between rows),
# LOCK_SIZE ("W H"), LOCK_CURSOR ("plain C R", "armed C R", "none" or "N
# cells"), LOCK_AQUA (how many kAquaL pixels the cursor leaves visible, and
# where),
# HINT_LINE ("column C", "row R", "none" or "unclear (why)"), HINT_ARROW
# ("Up", ..., "none" or "unclear (why)") and LOCK_PROBLEM (why the board is
# not at rest, if it is not). Given the lock's size W H, the glyphs are not
# read.
read_lock() {
  local shot="$1" region key value reference="$WORK/lock-reference"
  # The board, its edge and the arrowhead's band beyond it, left and under.
  region="$((kCellSize * kBoardRows + 1 + FOOT))x$((kCellSize * kBoardRows + 1 + FOOT))"
  region+="+$((kLockLeft - FOOT))+$((kLockBottomRow - kCellSize * (kBoardRows - 1) - 1))"
  # The bare board and the glyphs as pixel lists, made once: the lists are
  # read at every screenshot of a wait.
  if [ ! -f "$reference/glyphs.txt" ]; then
    mkdir -p "$reference"
    convert "$ROOT/content/terminal.png" -crop "$region" +repage -depth 8 txt:- |
      pixel_list >"$reference/board.txt"
    convert "$ROOT/content/glyphs.png" -depth 8 txt:- | pixel_list >"$reference/glyphs.tmp" &&
      mv "$reference/glyphs.tmp" "$reference/glyphs.txt"
  fi
  LOCK_GRID="" LOCK_SIZE="" LOCK_CURSOR="" LOCK_AQUA="" HINT_LINE="" HINT_ARROW="none"
  LOCK_PROBLEM=""
  while IFS=$'\t' read -r key value; do
    case "$key" in
      grid) LOCK_GRID="$value" ;;
      size) LOCK_SIZE="$value" ;;
      cursor) LOCK_CURSOR="$value" ;;
      aqua) LOCK_AQUA="$value" ;;
      line) HINT_LINE="$value" ;;
      arrow) HINT_ARROW="$value" ;;
      problem) LOCK_PROBLEM="$value" ;;
    esac
  done < <(awk -v tol=10 -v inner=3 -v foot="$FOOT" -v size="$kCellSize" -v rows="$kBoardRows" \
    -v left="$kLockLeft" -v bottom="$kLockBottomRow" -v kinds="$kGlyphKinds" \
    -v columns="$kGlyphColumns" -v cursor_cell="$kCursorCell" -v armed_cell="$kArmedCursorCell" -v ox=$((kLockLeft - FOOT)) \
    -v oy=$((kLockBottomRow - kCellSize * (kBoardRows - 1) - 1)) \
    -v aqual="$kAquaL" -v ink="$kInk" -v w="${2:-}" -v h="${3:-}" "$LOCK_READER" \
    "$reference/board.txt" "$reference/glyphs.txt" \
    <(convert "$shot" -crop "$region" +repage -alpha off -depth 8 -compress none ppm:-))
  [ -n "$LOCK_SIZE" ] || {
    MISMATCH="the board could not be read from $shot"
    return 1
  }
}

# lock_at_rest SHOT [UNLIKE_GRID]: the lock stands still, with the cursor
# (plain or armed) and no hint, its glyphs unlike UNLIKE_GRID, as in the shot
# before (a lock seen twice between shots taken a few hundred milliseconds
# apart has finished its 150 ms shift). Writes "W H CURSOR_C CURSOR_R GRID"
# to $WORK/lock.txt.
lock_at_rest() {
  local shot="$1" unlike="${2:-}" reading="" previous=""
  previous="$(cat "$WORK/lock-previous.txt" 2>/dev/null)"
  if ! read_lock "$shot"; then
    :
  elif [ -n "$LOCK_PROBLEM" ]; then
    MISMATCH="$LOCK_PROBLEM"
  elif [ "${LOCK_CURSOR%% *}" != plain ] && [ "${LOCK_CURSOR%% *}" != armed ]; then
    MISMATCH="the cursor is not seen on one cell ($LOCK_CURSOR)"
  elif [ "$LOCK_AQUA" != 0 ]; then
    MISMATCH="kAquaL pixels on the board: $LOCK_AQUA"
  elif [ "$LOCK_GRID" = "$unlike" ]; then
    MISMATCH="the lock still shows $unlike"
  else
    reading="$LOCK_SIZE ${LOCK_CURSOR#* } $LOCK_GRID"
    MISMATCH="the lock $reading may still be moving: not yet seen twice"
  fi
  echo "$reading" >"$WORK/lock-previous.txt"
  if [ -z "$reading" ] || [ "$reading" != "$previous" ]; then
    keep "$shot" shot.png
    return 1
  fi
  echo "$reading" >"$WORK/lock.txt"
}

# lock_still SHOT: every glyph of the board stands on a cell of the lock, none
# between two cells or leaving it, whatever the lock is doing; a hint's
# outline may be seen.
lock_still() {
  local shot="$1"
  read_lock "$shot" || return 1
  [ -z "$LOCK_PROBLEM" ] && return 0
  MISMATCH="$LOCK_PROBLEM"
  keep "$shot" moving.png
  return 1
}

# hint_shown SHOT STAGE W H [CURSOR]: the hint of a lock of W x H: STAGE
# "line", the outline of one line alone; "arrow", with its arrowhead; with
# CURSOR "plain", once the cursor is seen plain. Writes "column C" or "row
# R", and the direction with the arrowhead, to $WORK/hint.txt.
hint_shown() {
  local shot="$1" stage="$2" cursor="${5:-}" fits=false
  read_lock "$shot" "$3" "$4" || return 1
  case "$HINT_LINE:$stage:$HINT_ARROW" in
    column*:line:none | row*:line:none) fits=true ;;
    column*:arrow:Up | column*:arrow:Down | row*:arrow:Left | row*:arrow:Right) fits=true ;;
  esac
  if [ -n "$cursor" ] && [ "${LOCK_CURSOR%% *}" != "$cursor" ]; then
    fits=false
  fi
  if [ "$fits" = true ]; then
    if [ "$stage" = arrow ]; then
      echo "$HINT_LINE $HINT_ARROW"
    else
      echo "$HINT_LINE"
    fi >"$WORK/hint.txt"
    return 0
  fi
  keep "$shot" shot.png
  MISMATCH="expected the hint's $stage${cursor:+ and the $cursor cursor}, seen: line '$HINT_LINE', "
  MISMATCH+="arrowhead '$HINT_ARROW', cursor '$LOCK_CURSOR' (kAquaL pixels: $LOCK_AQUA)"
  return 1
}

# cursor_at SHOT W H C R STATE: the cursor, plain or armed, on cell (C, R)
# of a lock of W x H.
cursor_at() {
  read_lock "$1" "$2" "$3" || return 1
  [ "$LOCK_CURSOR" = "$6 $4 $5" ] && return 0
  MISMATCH="expected the $6 cursor at ($4, $5), seen: $LOCK_CURSOR"
  return 1
}

# gate_shown SHOT GATE NAME: the name and the emblem of gate GATE.
gate_shown() {
  local shot="$1" gate="$2" name="$3" expected="$WORK/gate-$2.png"
  if [ ! -f "$expected" ]; then
    local -a FRAME
    frame_backdrop terminal.png
    frame_text magnetic.png "$name" "$kNameX" "$kNameY"
    frame_glyph $((kFirstEmblemCell + gate)) "$kEmblemX" "$kEmblemY"
    frame_write "$expected"
  fi
  region_matches "gate name '$name'" "$shot" "$expected" \
    $((kNameX - kFontWidth * ${#name} / 2)) "$kNameY" $((kFontWidth * ${#name})) "$kFontHeight" &&
    region_matches "emblem of gate $gate" "$shot" "$expected" \
      "$kEmblemX" "$kEmblemY" "$kCellSize" "$kCellSize"
}

# hint_followed SHOT UNLIKE_GRID GATE NAME: after a shift, either gate GATE
# is shown or the lock is at rest with glyphs unlike UNLIKE_GRID; writes
# "gate" or "lock" to $WORK/followed.txt.
hint_followed() {
  local shot="$1" unlike="$2" gate="$3" name="$4" reason
  if gate_shown "$shot" "$gate" "$name"; then
    echo gate >"$WORK/followed.txt"
    return 0
  fi
  reason="$MISMATCH"
  if lock_at_rest "$shot" "$unlike"; then
    echo lock >"$WORK/followed.txt"
    return 0
  fi
  MISMATCH="neither gate $gate ($reason) nor the lock at rest ($MISMATCH)"
  return 1
}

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

# trove_time SHOT LOW HIGH: the TIME the trove's left panel shows, as a
# clock reads it ("4:07"), is one of LOW to HIGH seconds: the seconds it
# shows are left in WORK/time.txt. The panel's place is trove_screen.cpp's.
trove_constant() {
  sed -nE "s/^ *constexpr int $1 = ([0-9]+);.*/\1/p" "$ROOT/game/trove_screen.cpp"
}
trove_time() {
  local shot="$1" low="$2" high="$3" seconds text width
  local x=$(($(trove_constant kPanelInset) + $(trove_constant kPanelWidth) / 2))
  local y=$(($(trove_constant kPanelTop) + $(trove_constant kPanelPadding) + \
    $(trove_constant kLinePitch)))
  for ((seconds = low; seconds <= high; seconds++)); do
    text="$((seconds / 60)):$(printf '%02d' $((seconds % 60)))"
    FRAME=(-size "${LOGICAL_W}x${LOGICAL_H}" "xc:#$(printf '%06X' "$kInk")")
    frame_text text.png "$text" "$x" "$y"
    frame_write "$WORK/time.png"
    width=$((kFontWidth * ${#text}))
    if region_matches "TIME $text" "$shot" "$WORK/time.png" $((x - width / 2)) "$y" "$width" \
      "$kFontHeight"; then
      echo "$seconds" >"$WORK/time.txt"
      return 0
    fi
  done
  MISMATCH="the trove's TIME shows none of $low to $high seconds"
  return 1
}
