# talmeth_check_installed PREFIX: says which of the files an install must
# hold are missing under PREFIX (a prefix installed into, or the usr/ of an
# unpacked .deb) and fails if any is. Source it.
talmeth_check_installed() {
  local prefix="$1" file size missing=0
  local files=(
    games/talmeth share/games/talmeth/title.png share/games/talmeth/music.ogg
    share/games/talmeth/icon.png share/applications/talmeth.desktop
    share/metainfo/org.talmeth.talmeth.metainfo.xml share/man/man6/talmeth.6.gz
    share/doc/talmeth/copyright share/doc/talmeth/changelog.gz
    share/doc/talmeth/FONTS-LICENSE.txt share/doc/talmeth/gamecontrollerdb.LICENSE.txt
  )
  for size in 16 22 24 32 48 64 128 256; do
    files+=("share/icons/hicolor/${size}x${size}/apps/talmeth.png")
  done
  for file in "${files[@]}"; do
    [ -e "$prefix/$file" ] || {
      echo "FAILED: $file was not installed" >&2
      missing=1
    }
  done
  return "$missing"
}
