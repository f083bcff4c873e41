#!/usr/bin/env bash
# Measures the game against the floor that SDL2 sets, in a real X server
# (Xvfb, where SDL paces a vsync renderer at about 60 frames a second):
#   start-up    the game's start-up to its first presented frame against
#               bare-sdl, both ending right there: wall time (hyperfine, one
#               batch) and instructions (callgrind)
#   frame cost  CPU per frame of the puzzle screen at the last gate, an 8 x 8
#               lock half-way through a shift, against bare-sdl drawing 100
#               sprites a frame
#   memory      peak resident memory of a whole run to the end of the trove
#               against bare-sdl's
#   CPU         % of one core that the real program takes on the puzzle
#               screen: presents paced by the display, presents that do not
#               wait (SDL_RENDER_VSYNC=0), and the window unmapped (hidden)
#   close       from a window manager's close request to the end of the
#               process, for the real program and for bare-sdl
# Every figure is printed beside its floor as a ratio. bare-sdl --picture adds
# the one whole-screen picture that every screen of the game draws, which
# shows how much of a ratio is that picture's pixels rather than the game.
# Wall times move by up to 2x between batches on a shared machine: compare
# ratios within one run of this script, on a quiet machine (see uptime).
#   bench/run_benchmarks.sh      built in the default preset's tree, build/default
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup"

talmeth_install_packages "${TALMETH_TEST_PACKAGES[@]}" hyperfine valgrind time
cd "$TALMETH_ROOT"

build=build/default
frames=660
results="$build/bench-results"
talmeth_build default bare-sdl talmeth-startup talmeth-frame-cost talmeth-full-run talmeth \
  talmeth-close
mkdir -p "$results"
bare="$build/bench/bare-sdl"
startup="$build/bench/talmeth-startup"
frame_cost="$build/bench/talmeth-frame-cost"
full_run="$build/bench/talmeth-full-run"
game="$build/talmeth"
close="$build/tools/talmeth-close"

# shellcheck source=tests/xvfb.sh
source tests/xvfb.sh
XVFB_PID=""
game_pid=""
trap 'stop_processes "$game_pid" "$XVFB_PID"' EXIT
# Never reset between the programs measured one after the other: a program
# that connects while the server resets fails to open its window.
start_xvfb "$results" 30 -noreset || exit 1

# A cold shader cache would double the instruction counts; no sound card here.
export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
  DBUS_SESSION_BUS_ADDRESS=disabled:

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== machine: $(nproc) cores,$(uptime | sed 's/.*load average/ load average/')"

echo "== start-up, wall time (hyperfine, one batch)"
hyperfine -N --warmup 3 --runs 30 --export-csv "$results/startup.csv" \
  "$bare" "$bare --picture" "$startup"
mean() { awk -F, -v name="$1" '$1 == name { print $2 }' "$results/startup.csv"; }
echo "start-up wall: talmeth-startup / bare-sdl = $(ratio "$(mean "$startup")" "$(mean "$bare")")x," \
  "/ bare-sdl --picture = $(ratio "$(mean "$startup")" "$(mean "$bare --picture")")x (goal 1.10x)"
# On a busy machine the wall time is mostly waiting for a core; the CPU time
# of the same runs says more then.
cpu() { awk -F, -v name="$1" '$1 == name { print $5 + $6 }' "$results/startup.csv"; }
echo "start-up CPU (user + system): talmeth-startup / bare-sdl =" \
  "$(ratio "$(cpu "$startup")" "$(cpu "$bare")")x, / bare-sdl --picture =" \
  "$(ratio "$(cpu "$startup")" "$(cpu "$bare --picture")")x"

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

# start_program ENV... -- PROGRAM ARGS...: starts it from the repository with
# the extra environment and waits for its window; sets game_pid and WINDOW.
start_program() {
  local -a environment=()
  while [ "$1" != "--" ]; do
    environment+=("$1")
    shift
  done
  shift
  env "${environment[@]}" "$@" >/dev/null 2>>"$results/programs.err" &
  game_pid=$!
  find_window Talmeth 30 "$game_pid" || { echo "no window from $*" >&2; exit 1; }
}

end_program() {
  "$close" "$WINDOW"
  wait "$game_pid" || true
  game_pid=""
}

# CPU time of every thread of the process over SECONDS, in % of one core.
cpu_percent() {
  local before after
  ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
  before=$(ticks)
  sleep "$2"
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$2" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

on_puzzle_screen() {
  xdotool windowfocus "$WINDOW"
  xdotool key Return
  sleep 2
}

echo "== CPU of the real program on the puzzle screen, % of one core (all threads)"
seconds=10
start_program -- "$game"
on_puzzle_screen
paced=$(cpu_percent "$game_pid" "$seconds")
xdotool windowunmap --sync "$WINDOW"
sleep 1
hidden=$(cpu_percent "$game_pid" "$seconds")
xdotool windowmap --sync "$WINDOW"
end_program
start_program SDL_RENDER_VSYNC=0 -- "$game"
on_puzzle_screen
unpaced=$(cpu_percent "$game_pid" "$seconds")
end_program
echo "vsync honoured $paced %, vsync ignored $unpaced %, window hidden $hidden %"
echo "cpu: vsync ignored / honoured = $(ratio "$unpaced" "$paced")x (goal 1.10x)," \
  "hidden $hidden % (goal under 2 %)"

echo "== close request to the end of the process (median of 10)"
close_ms() {
  local start end
  start_program "${@}"
  sleep 1.5
  start=$(date +%s%N)
  end_program
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
game_close=() bare_close=()
for _ in $(seq 10); do
  game_close+=("$(close_ms -- "$game")")
  bare_close+=("$(close_ms -- "$bare" --picture 1000000)")
done
echo "talmeth: ${game_close[*]} ms; bare-sdl --picture: ${bare_close[*]} ms"
echo "close to exit: talmeth median $(echo "${game_close[*]}" | median) ms (goal 50 ms)," \
  "bare-sdl --picture median $(echo "${bare_close[*]}" | median) ms"
