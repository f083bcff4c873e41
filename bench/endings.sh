#!/usr/bin/env bash
# How soon the game ends when it is ended from outside: runs the end-to-end
# test of the endings (tests/e2e/endings.sh) ROUNDS times, 5 unless given,
# and prints for each ending the median and the slowest time from the moment
# its sender returned to the end of the game's process, and the same from
# the moment the sender started (which includes the sender's own start-up).
# Wall times on a shared machine vary: read them beside uptime's load.
#   bench/endings.sh [ROUNDS]      built in the default preset's tree
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup"

rounds="${1:-5}"
talmeth_install_packages "${TALMETH_TEST_PACKAGES[@]}"
talmeth_build default talmeth talmeth-close
cd "$TALMETH_ROOT"
export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true DBUS_SESSION_BUS_ADDRESS=disabled:

echo "== machine: $(nproc) cores,$(uptime | sed 's/.*load average/ load average/')"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for ((round = 1; round <= rounds; round++)); do
  bash tests/e2e/endings.sh build/default/talmeth build/default/tools/talmeth-close >>"$log" ||
    echo "round $round: an ending failed (above); its times still count" >&2
done
echo "== ms to the end of the game, over $rounds rounds: median and slowest"
# The test prints "-- NAME" and then "ended S ms after the sender started,
# R ms after it returned; ...".
awk '
  /^-- / { name = substr($0, 4); if (!(name in seen)) { seen[name] = 1; order[++n] = name } }
  /^ *ended / { returned[name] = returned[name] " " $8; started[name] = started[name] " " $2 }
  function stats(list,   v, count, i, j, t) {
    count = split(list, v, " ")
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++)
      if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return sprintf("%5d %5d", v[int((count + 1) / 2)], v[count])
  }
  END {
    printf "%-26s %17s %17s\n", "", "sender returned", "sender started"
    for (i = 1; i <= n; i++)
      printf "%-26s %17s %17s\n", order[i], stats(returned[order[i]]), stats(started[order[i]])
  }' "$log"
