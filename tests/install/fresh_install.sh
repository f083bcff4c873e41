#!/usr/bin/env bash
# The .deb on a clean machine: installs it with apt-get so that its
# dependencies come from the archive, checks that the menu entry starts a
# command that exists, and starts the game as a player from the home folder,
# which must show the title screen. Changes the machine: run it as root in a
# throw-away root (docs/testing.md says how), for example after scripts/package:
#
#   tests/install/fresh_install.sh build/package/talmeth_*.deb
#
# Building the .deb installed SDL's libraries with their development files;
# they are removed first, so that the package alone must bring them back.
set -euo pipefail

DEB="$(realpath "$1")"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
readonly PLAYER=player
[ "$(id -u)" = 0 ] || { echo "run as root, in a throw-away root" >&2; exit 2; }
export DEBIAN_FRONTEND=noninteractive

echo "-- the package's dependencies"
dpkg-deb --field "$DEB" Depends
mapfile -t sdl_libraries < <(dpkg-deb --field "$DEB" Depends | tr ',' '\n' |
  sed -n 's/^ *\(libsdl2[^ ]*\).*/\1/p')
[ "${#sdl_libraries[@]}" = 3 ] ||
  { echo "FAILED: expected SDL2, SDL2_image and SDL2_mixer among the dependencies" >&2; exit 1; }
apt-get purge -y -qq "${sdl_libraries[@]}" >/dev/null
apt-get autoremove --purge -y -qq >/dev/null

echo "-- apt-get install the package"
apt-get install -y -qq "$DEB"
for library in "${sdl_libraries[@]}"; do
  dpkg-query -W -f='${Status}' "$library" | grep -q "install ok installed" ||
    { echo "FAILED: $library was not installed with the package" >&2; exit 1; }
done

echo "-- the menu entry names a command a player can start"
id "$PLAYER" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$PLAYER"
desktop=/usr/share/applications/talmeth.desktop
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
command_name="${exec_line%% *}"
found="$(su - "$PLAYER" -c "command -v '$command_name'")" ||
  { echo "FAILED: Exec=$exec_line names no command on a player's PATH" >&2; exit 1; }
echo "Exec=$exec_line is $found"

echo "-- started from the home folder, the game shows its title screen"
"$HERE/title_check.sh" --user "$PLAYER" /usr/share/games/talmeth "$command_name"
echo "PASSED: the installed package"
