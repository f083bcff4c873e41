#!/usr/bin/env bash
# resources.sh EXE WINDRES VERSION MANIFEST ICON: the program carries its icon
# in the sizes Explorer, the taskbar and Alt+Tab ask for, each drawn to fill
# its square (ICON is the file the build put in), version details of this
# version, and the manifest byte for byte as the build wrote it. WINDRES is
# mingw's, which reads a program's resources back as a resource script.
set -euo pipefail
readonly EXE="$1" WINDRES="$2" VERSION="$3" MANIFEST="$4" ICON="$5"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

script="$("$WINDRES" -i "$EXE" -O rc)" || fail "windres could not read the resources of $EXE"

echo "-- an icon group of 16, 24, 32, 48, 64, 128 and 256 pixels"
# Each element starts with its width and height as octal escapes; 256 is 0.
sizes="$(grep -o '"\\[0-7]*\\[0-7]*\\000\\000", 1, 32,' <<<"$script" | cut -d'\' -f2 | tr '\n' ' ')"
[ "$sizes" = "020 030 040 060 100 200 000 " ] || fail "icon sizes (octal) '$sizes'"
# A smaller picture centred in a larger square leaves a transparent border
# that shrinks the icon where Windows shows it at that size.
for index in 0 1 2 3 4 5 6; do
  read -r size drawn <<<"$(convert "${ICON}[$index]" -format '%w %@' info:)"
  [ "$drawn" = "${size}x$size+0+0" ] || fail "the $size-pixel icon is drawn in $drawn only"
done

echo "-- version details of $VERSION"
major="${VERSION%%.*}"
minor="${VERSION#*.}"
minor="${minor%%.*}"
grep -q "FILEVERSION $major, $minor, 0, 0" <<<"$script" || fail "no FILEVERSION $major, $minor, 0, 0"
# Each value whole: Task Manager names the program by its FileDescription.
for value in "FileVersion|$VERSION" "ProductVersion|$VERSION" "ProductName|Talmeth" \
  "OriginalFilename|talmeth.exe" "FileDescription|Talmeth"; do
  line="VALUE \"${value%%|*}\", \"${value#*|}\""
  grep -qxE "[[:space:]]*${line//./\\.}" <<<"$script" ||
    fail "no $line; the program has: $(grep -F "VALUE \"${value%%|*}\"" <<<"$script")"
done

echo "-- the manifest, as built"
grep -q 'RT_MANIFEST' <<<"$script" || fail "no manifest resource"
first_line="$(head -n 1 "$MANIFEST")"
# No pipe into a reader that stops early: under pipefail the writer's
# SIGPIPE would fail the check now and then.
offset="$(grep -m 1 -obaF "$first_line" "$EXE" | cut -d: -f1)"
[ -n "$offset" ] || fail "the manifest's first line is not in the program"
cmp -s -i "$offset:0" -n "$(stat -c %s "$MANIFEST")" "$EXE" "$MANIFEST" ||
  fail "the manifest in the program differs from $MANIFEST"
# Wine has the task dialog either way; Windows only with common controls 6,
# without which SDL's message boxes are a dialog it sizes by guesswork.
grep -q 'name="Microsoft.Windows.Common-Controls" version="6\.' "$MANIFEST" ||
  fail "the manifest asks for no common controls 6"
echo "PASSED"
