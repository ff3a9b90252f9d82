#!/usr/bin/env bash
# build.sh DIR [cmake options...] — configures DIR when it is new or when the options
# differ from the ones it was configured with (afresh, so an option left out goes back
# to its default), then builds incrementally. TW_JOBS caps the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
stamp="$dir/.tw-configure-options"
options="$(printf '%s\n' "$@")"
if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$options" ]; then
  rm -f "$stamp"
  cmake --fresh -S "$root" -B "$dir" -G Ninja "$@"
  printf '%s' "$options" >"$stamp"
fi
cmake --build "$dir" -j "${TW_JOBS:-$(nproc)}"
