#!/usr/bin/env bash
# talmeth_run_same.sh DESKTOP_TALMETH_RUN NODE TALMETH_RUN_JS OUTPUT_DIR: the
# same seeds give the same runs in node as on the desktop, byte for byte.
# Both outputs are kept in OUTPUT_DIR.
set -euo pipefail
readonly desktop="$1" node="$2" script="$3" output="$4"
if [ ! -x "$desktop" ]; then
  echo "FAILED: no desktop talmeth-run at $desktop to compare with (scripts/web --test builds it)" >&2
  exit 1
fi
mapfile -t seeds < <(seq 0 999)
seeds+=(1000000 2147483647 2147483648 3141592653 4294967294 4294967295)
mkdir -p "$output"
"$desktop" "${seeds[@]}" >"$output/talmeth-run.desktop.txt"
"$node" "$script" "${seeds[@]}" >"$output/talmeth-run.node.txt"
if ! cmp "$output/talmeth-run.desktop.txt" "$output/talmeth-run.node.txt"; then
  diff "$output/talmeth-run.desktop.txt" "$output/talmeth-run.node.txt" | head -n 20 >&2
  echo "FAILED: talmeth-run under node differs from the desktop's (files in $output)" >&2
  exit 1
fi
echo "PASSED: ${#seeds[@]} seeds, $(wc -l <"$output/talmeth-run.node.txt") lines the same"
