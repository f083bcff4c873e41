#!/usr/bin/env bash
# Runs a command against an Xvfb of its own, on a free display, without a
# window manager, with SDL free to choose its real video and render drivers.
#   in_xvfb.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=tests/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"

work="$(mktemp -d)"
XVFB_PID=""
trap 'stop_processes "$XVFB_PID"; rm -rf "$work"' EXIT
start_xvfb "$work" 30 || exit 1

env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "$@"
