#!/usr/bin/env bash
# Plays the game: a window where there is a display, a short headless run otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
log="$(mktemp)"
if ! "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_SERVER=OFF >"$log" 2>&1; then
  cat "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/src/tilewright" "$@"
fi
echo "No display found: running headless for 300 frames."
exec "$root/build/src/tilewright" --headless --frames 300 --fixed-step "$@"
