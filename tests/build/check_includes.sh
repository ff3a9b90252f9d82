#!/usr/bin/env bash
# check_includes.sh SRC — fails when a game file includes an outside library's header.
# The engine layer (SRC/platform) wraps SDL, OpenAL, JSON and the network; nothing
# else reaches them, however the include names them (<SDL.h>, <SDL2/SDL.h>, ...).
set -u
src="$1"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|AL/|nlohmann/|httplib|cairo)'
found="$(grep -rnE "$pattern" "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/")"
if [ -n "$found" ]; then
  echo "game files that include an outside library (only src/platform/ may):"
  echo "$found"
  exit 1
fi
echo "no game file includes an outside library"
