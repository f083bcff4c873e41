#!/usr/bin/env bash
# The Linux artefacts of a release are the same bytes wherever the tree is
# built: two copies of the source tree, at paths of different lengths, each
# make the .deb and .tar.gz with scripts/package and the same
# SOURCE_DATE_EPOCH, and their checksums must agree. On a difference the
# unpacked trees are compared, to name the files that differ.
#   reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail
readonly SOURCE="$1"
readonly WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK"

# The tree as it stands, committed or not, without its build folders and
# history; git need not be installed.
copy_tree() {
  mkdir -p "$2"
  tar -C "$1" --exclude=./build --exclude=./.git --exclude=./fuzz-findings -cf - . | tar -C "$2" -xf -
}

# Any fixed time will do: what matters is that both builds are given the same.
export SOURCE_DATE_EPOCH=1797552000
trees=("$WORK/a/talmeth" "$WORK/another/longer/path/talmeth")
for tree in "${trees[@]}"; do
  echo "== building in $tree"
  copy_tree "$SOURCE" "$tree"
  "$tree/scripts/package" >"$tree.log" 2>&1 || {
    tail -n 30 "$tree.log" >&2
    echo "FAILED: scripts/package in $tree" >&2
    exit 1
  }
  (cd "$tree/build/package" && sha256sum talmeth_*.deb talmeth-*.tar.gz) | tee "$tree.sums"
done

if cmp -s "$WORK/a/talmeth.sums" "$WORK/another/longer/path/talmeth.sums"; then
  echo "PASSED: the same bytes at both paths"
  rm -rf "$WORK"
  exit 0
fi
for tree in "${trees[@]}"; do
  mkdir -p "$tree.unpacked"
  dpkg-deb --raw-extract "$tree"/build/package/talmeth_*.deb "$tree.unpacked/deb"
  mkdir -p "$tree.unpacked/tgz"
  tar -xzf "$tree"/build/package/talmeth-*.tar.gz -C "$tree.unpacked/tgz"
done
diff -r --brief "${trees[0]}.unpacked" "${trees[1]}.unpacked" >&2 || true
echo "FAILED: the artefacts differ between the two paths (kept in $WORK)" >&2
exit 1
