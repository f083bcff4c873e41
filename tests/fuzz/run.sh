#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and
# runs each for a bounded time, starting from the committed seed corpus.
#
#   tests/fuzz/run.sh [--built] [SECONDS_PER_TARGET] [TARGET...]
#
# Targets: lock_fuzzer, text_fuzzer (both by default). The clang build is the
# preset fuzz, in build/fuzz; --built runs the targets as they are built
# there (ctest's fuzz test, after scripts/test has built them) instead of
# building them first. Inputs that reach new code are kept in the build's
# corpus/ folder, and an input that fails is written to its artifacts/ folder
# and named in the output.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup"

build_first=true
if [ "${1:-}" = --built ]; then
  build_first=false
  shift
fi
seconds="${1:-30}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(lock_fuzzer text_fuzzer)
fi
root="$TALMETH_ROOT"
build="$root/build/fuzz"

if [ "$build_first" = true ]; then
  talmeth_build fuzz "${targets[@]}"
fi
for target in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/$target" ]; then
    echo "$target is not built: scripts/test builds it (preset fuzz)" >&2
    exit 1
  fi
done

# Longest input per target: a lock text with its moves, a line of text.
declare -A max_len=([lock_fuzzer]=4096 [text_fuzzer]=512)
# The offscreen window loads Mesa's EGL, which leaks in driver modules that it
# unloads again: LeakSanitizer can neither name nor suppress those, so the
# text fuzzer, whose code under test allocates nothing, runs without it.
declare -A asan_options=([text_fuzzer]="detect_leaks=0")

cd "$root"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  name="${target%_fuzzer}"
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target: ${seconds} s"
  if ASAN_OPTIONS="${asan_options[$target]:-}" "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -max_len="${max_len[$target]:-4096}" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    runs="$(awk '/stat::number_of_executed_units/ { print $NF }' "$log")"
    echo "$target: ${runs:-?} executions, no findings (log: $log)"
  else
    status=1
    tail -n 60 "$log"
    echo "$target: FAILED; the input is in $artifacts (log: $log)"
  fi
done
exit "$status"
