#!/usr/bin/env bash
# contact-sheet.sh [OUT.png] — every screen and popup of the game on one sheet, as a fresh
# player's game shows them at 540 x 960: the game takes a screenshot of each from a data
# folder of its own (--contact-sheet), the art tool lays them out with their scene names.
# The screenshots stay beside the sheet (OUT without .png), and the README's three
# pictures (home, a level, the pack page) are refreshed in docs/images/.
# Default OUT: build/contact-sheet.png. TW_BUILD_DIR names a build folder to use as it
# is (build-asan, say) instead of building build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/contact-sheet.png}")"
build="${TW_BUILD_DIR:-}"
if [ -z "$build" ]; then
  build="$root/build"
  "$root/scripts/setup.sh" >/dev/null
  # The play build of run.sh, with the art tool that the content build needs anyway.
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_SERVER=OFF >/dev/null
fi
# A sanitizer build's leak report of the font library would fail the run for nothing.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout 600 "$build/src/tilewright" --headless --fixed-step \
  --data-dir "$work/data" --contact-sheet "$work/screens" >/dev/null
mkdir -p "$(dirname "$out")" "$root/docs/images"
"$build/tools/art/tw_art" sheet-screens "$work/screens" "Tilewright: every screen and popup" "$out"
tiles="${out%.png}"
rm -rf "$tiles"
mkdir -p "$tiles"
cp "$work/screens/"*.png "$tiles/"
cp "$work/screens/readme/"*.png "$root/docs/images/"
echo "contact sheet: $out (screenshots in $tiles/; README pictures in docs/images/)"
