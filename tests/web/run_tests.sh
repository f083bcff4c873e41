#!/usr/bin/env bash
# The web build's tests, after scripts/web has built build/web and the desktop
# build/default: talmeth-run under node against the desktop's, then the page
# in headless chromium, all through ctest (further arguments go to it). With
# --bench, the page's figures instead; with --soak SECONDS, the page's soak
# alone, played for that long. Run from the repository root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
readonly WEB_TESTS=tests/web
readonly ARTIFACTS=build/web/test-artifacts

if [ "${1:-}" = --bench ]; then
  echo "== download size (bytes: as served, gzip -9)"
  total=0
  total_gzip=0
  while IFS= read -r file; do
    size="$(stat -c %s "$file")"
    gzipped="$(gzip -9 -c "$file" | wc -c)"
    printf '%-28s %9d %9d\n' "${file#build/web/site/}" "$size" "$gzipped"
    total=$((total + size))
    total_gzip=$((total_gzip + gzipped))
  done < <(find build/web/site -type f | sort)
  printf '%-28s %9d %9d\n' total "$total" "$total_gzip"
  exec node "$WEB_TESTS/e2e.mjs" build/web/site "$ARTIFACTS" --bench
fi

if [ "${1:-}" = --soak ]; then
  TALMETH_WEB_SOAK_SECONDS="${2:?--soak needs its length in seconds}" TALMETH_WEB_SCENARIOS=soak \
    exec node "$WEB_TESTS/e2e.mjs" build/web/site "$ARTIFACTS"
fi

# The tests themselves are ctest's, one a scenario (ctest --test-dir build/web
# -N lists them); arguments go to ctest, say -R phone for some of them.
exec ctest --test-dir build/web --output-on-failure "$@"
