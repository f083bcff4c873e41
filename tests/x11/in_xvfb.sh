#!/usr/bin/env bash
# Runs a command against an Xvfb of its own, on a free display, without a
# window manager, with SDL free to choose its real video and render drivers.
# Without a window manager the server has no client of its own: by default it
# would reset whenever the command's last connection closes, and a connection
# opened during that reset fails, so it never resets here.
#   in_xvfb.sh COMMAND [ARGS...]
set -uo pipefail

work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb ended: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$(head -n 1 "$work/display")" env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "$@"
