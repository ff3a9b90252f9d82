#!/usr/bin/env bash
# Plays the game: a window where there is a display, a short headless run otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/src/tilewright" "$@"
fi
echo "No display found: running headless for 300 frames."
exec "$root/build/src/tilewright" --headless --frames 300 --fixed-step "$@"
