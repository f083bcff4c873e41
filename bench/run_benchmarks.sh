#!/usr/bin/env bash
# Measures the game against the floor that SDL2 sets, in a real X server
# (Xvfb, where SDL paces a vsync renderer at about 60 frames a second):
#   start-up    the game's start-up to its first presented frame against
#               bare-sdl: wall time (hyperfine, one batch) and instructions
#               (callgrind)
#   frame cost  CPU per frame of the puzzle screen at the last gate, an 8 x 8
#               lock half-way through a shift, against bare-sdl drawing 100
#               sprites a frame
#   memory      peak resident memory of a whole run to the end of the trove
#               against bare-sdl's
# Every figure is printed beside its floor as a ratio. bare-sdl --picture adds
# the one whole-screen picture that every screen of the game draws, which
# shows how much of a ratio is that picture's pixels rather than the game.
# Wall times move by up to 2x between batches on a shared machine: compare
# ratios within one run of this script, on a quiet machine (see uptime).
#   bench/run_benchmarks.sh [BUILD_DIR]      default build/default
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup"

talmeth_install_packages "${TALMETH_TEST_PACKAGES[@]}" hyperfine valgrind time
cd "$TALMETH_ROOT"

build="${1:-build/default}"
frames=660
results="$build/bench-results"
mkdir -p "$results"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMETH_WERROR=ON
fi
cmake --build "$build" --parallel "$(nproc)" \
  --target bare-sdl talmeth-startup talmeth-frame-cost talmeth-full-run
bare="$build/bench/bare-sdl"
startup="$build/bench/talmeth-startup"
frame_cost="$build/bench/talmeth-frame-cost"
full_run="$build/bench/talmeth-full-run"

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$results/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done

# A cold shader cache would double the instruction counts; no sound card here.
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
  DBUS_SESSION_BUS_ADDRESS=disabled:

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== machine: $(nproc) cores,$(uptime | sed 's/.*load average/ load average/')"

echo "== start-up, wall time (hyperfine, one batch)"
hyperfine -N --warmup 3 --runs 30 --export-csv "$results/startup.csv" \
  "$bare" "$bare --picture" "$startup"
mean() { awk -F, -v name="$1" '$1 == name { print $2 }' "$results/startup.csv"; }
echo "start-up wall: talmeth-startup / bare-sdl = $(ratio "$(mean "$startup")" "$(mean "$bare")")x," \
  "/ bare-sdl --picture = $(ratio "$(mean "$startup")" "$(mean "$bare --picture")")x (goal 1.10x)"

echo "== start-up, instructions (callgrind)"
# The audio device's thread mixes in real time, so under callgrind's slowdown
# it runs far longer than it would: the main thread alone is shown too.
instructions() {
  valgrind --tool=callgrind --separate-threads=yes \
    --callgrind-out-file="$results/callgrind.$1.out" "${@:2}" >/dev/null 2>&1
  local all=0 count file
  for file in "$results/callgrind.$1.out"-*; do
    count=$(awk '/^summary:/ { print $2 }' "$file")
    all=$((all + count))
  done
  echo "$all $(awk '/^summary:/ { print $2 }' "$results/callgrind.$1.out-01")"
}
rm -f "$results"/callgrind.*
read -r bare_ir bare_main <<<"$(instructions bare "$bare")"
read -r picture_ir picture_main <<<"$(instructions bare-picture "$bare" --picture)"
read -r startup_ir startup_main <<<"$(instructions startup "$startup")"
echo "all threads: bare-sdl $bare_ir, bare-sdl --picture $picture_ir, talmeth-startup $startup_ir"
echo "main thread: bare-sdl $bare_main, bare-sdl --picture $picture_main, talmeth-startup $startup_main"
echo "start-up instructions, all threads: talmeth-startup / bare-sdl =" \
  "$(ratio "$startup_ir" "$bare_ir")x, / bare-sdl --picture = $(ratio "$startup_ir" "$picture_ir")x" \
  "(goal 1.10x)"
echo "start-up instructions, main thread: talmeth-startup / bare-sdl =" \
  "$(ratio "$startup_main" "$bare_main")x, / bare-sdl --picture =" \
  "$(ratio "$startup_main" "$picture_main")x (goal 1.10x)"

echo "== frame cost, CPU per frame at the display's pace"
cpu_per_frame() { "$@" | tee -a "$results/frames.log" | awk '{ print $(NF - 4) }'; }
: >"$results/frames.log"
bare_cpu=$(cpu_per_frame "$bare" "$frames")
picture_cpu=$(cpu_per_frame "$bare" --picture "$frames")
game_cpu=$(cpu_per_frame "$frame_cost" "$frames")
cat "$results/frames.log"
echo "frame cost: talmeth-frame-cost / bare-sdl = $(ratio "$game_cpu" "$bare_cpu")x," \
  "/ bare-sdl --picture = $(ratio "$game_cpu" "$picture_cpu")x (goal 1.15x)"

echo "== memory, peak resident set"
peak_kib() { /usr/bin/time -f "%M" -o "$results/time.txt" "$@" >/dev/null && cat "$results/time.txt"; }
bare_kib=$(peak_kib "$bare" "$frames")
picture_kib=$(peak_kib "$bare" --picture "$frames")
game_kib=$(peak_kib "$full_run")
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo "bare-sdl $(mib "$bare_kib") MiB, bare-sdl --picture $(mib "$picture_kib") MiB," \
  "talmeth-full-run $(mib "$game_kib") MiB"
echo "memory: talmeth-full-run - bare-sdl = $(mib $((game_kib - bare_kib))) MiB (goal 8 MiB)"
