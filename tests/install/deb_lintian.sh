#!/usr/bin/env bash
# The .deb that CPack makes from a build tree: its dependencies come from the
# libraries the program links, and lintian reports no errors. The warnings
# are shown.
#
#   deb_lintian.sh BUILD_DIR
set -euo pipefail

BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK/cpack.log" ||
  { cat "$WORK/cpack.log" >&2; exit 1; }
deb="$(ls "$WORK"/talmeth_*.deb)"

depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
packages="$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')"
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libc6 libstdc++6 libgl1; do
  grep -Fqx "$library" <<<"$packages" ||
    { echo "FAILED: $library is not among the dependencies" >&2; exit 1; }
done

# Its licence files name only what it installs, where it installs it.
python3 "$(dirname "${BASH_SOURCE[0]}")/../licence_paths.py" deb "$deb" \
  --names SDL_GameControllerDB Terminus

# Only errors fail; warnings and notes are listed.
lintian --fail-on error --tag-display-limit 0 --info "$deb"
