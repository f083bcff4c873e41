#!/usr/bin/env bash
# The web build's tests, after scripts/web has built build/web and the desktop
# build/default: talmeth-run under node against the desktop's, then the page
# in headless chromium. With --bench, the page's figures instead; with --soak
# SECONDS, the page's soak alone, played for that long. Run from the
# repository root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
readonly WEB_TESTS=tests/web
readonly ARTIFACTS=build/web/test-artifacts

if [ "${1:-}" = --bench ]; then
  echo "== download size (bytes: as served, gzip -9)"
  total=0
  total_gzip=0
  for file in build/web/site/*; do
    size="$(stat -c %s "$file")"
    gzipped="$(gzip -9 -c "$file" | wc -c)"
    printf '%-14s %9d %9d\n' "$(basename "$file")" "$size" "$gzipped"
    total=$((total + size))
    total_gzip=$((total_gzip + gzipped))
  done
  printf '%-14s %9d %9d\n' total "$total" "$total_gzip"
  exec node "$WEB_TESTS/e2e.mjs" build/web/site "$ARTIFACTS" --bench
fi

if [ "${1:-}" = --soak ]; then
  TALMETH_WEB_SOAK_SECONDS="${2:?--soak needs its length in seconds}" TALMETH_WEB_SCENARIOS=soak \
    exec node "$WEB_TESTS/e2e.mjs" build/web/site "$ARTIFACTS"
fi

echo "== talmeth-run under node prints what the desktop's prints"
seeds=($(seq 0 999) 1000000 2147483647 2147483648 3141592653 4294967294 4294967295)
mkdir -p "$ARTIFACTS"
build/default/tools/talmeth-run "${seeds[@]}" >"$ARTIFACTS/talmeth-run.desktop.txt"
node build/web/tools/talmeth-run.js "${seeds[@]}" >"$ARTIFACTS/talmeth-run.node.txt"
if ! cmp "$ARTIFACTS/talmeth-run.desktop.txt" "$ARTIFACTS/talmeth-run.node.txt"; then
  diff "$ARTIFACTS/talmeth-run.desktop.txt" "$ARTIFACTS/talmeth-run.node.txt" | head -n 20 >&2
  echo "FAILED: talmeth-run under node differs from the desktop's (files in $ARTIFACTS)" >&2
  exit 1
fi
echo "PASSED: ${#seeds[@]} seeds, $(wc -l <"$ARTIFACTS/talmeth-run.node.txt") lines the same"

echo "== the page in headless chromium"
node "$WEB_TESTS/e2e.mjs" build/web/site "$ARTIFACTS"
