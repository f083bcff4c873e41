#!/usr/bin/env bash
# The page's script is stamped with its content package's checksum in place
# of a random id. The stamp is checked, and so is a write that stops part of
# the way through (here at a file size limit, as on a full disk): it must
# leave the script as it was, never a cut one that looks up to date.
#   web_package_id_test.sh CMAKE WebPackageId.cmake
set -euo pipefail
cmake_program="$1"
stamp="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A script well over the size limit below, holding one package id.
make_script() {
  {
    printf 'var Module = {};\n'
    for line in $(seq 1 2000); do
      printf 'function f%d() { return %d; }\n' "$line" "$line"
    done
    printf 'loadPackage({"files":[],"package_uuid":"9e1b6a0c-0000-4000-8000-000000000000"});\n'
  } > "$folder/talmeth.js"
}
printf 'glyphs and sounds' > "$folder/talmeth.data"
sum="$(sha256sum "$folder/talmeth.data" | cut -c1-32)"
expected="${sum:0:8}-${sum:8:4}-${sum:12:4}-${sum:16:4}-${sum:20:12}"

make_script
"$cmake_program" -DSCRIPT="$folder/talmeth.js" -DDATA="$folder/talmeth.data" -P "$stamp"
grep -q "\"package_uuid\":\"$expected\"" "$folder/talmeth.js" ||
  fail "the script is not stamped with the package's checksum $expected"
[ "$(grep -c package_uuid "$folder/talmeth.js")" = 1 ] || fail "the stamp was not made in place"

make_script
cp "$folder/talmeth.js" "$folder/before.js"
# The shell's own "File size limit exceeded" is expected, and silenced.
if { (ulimit -f 16 && exec "$cmake_program" -DSCRIPT="$folder/talmeth.js" \
  -DDATA="$folder/talmeth.data" -P "$stamp"); } 2> /dev/null; then
  fail "a write cut short at 16 KiB was reported as done"
fi
cmp -s "$folder/before.js" "$folder/talmeth.js" ||
  fail "a write cut short left the script changed ($(stat -c %s "$folder/talmeth.js") bytes of $(stat -c %s "$folder/before.js"))"
echo "stamped with $expected; a cut write left the script whole"
