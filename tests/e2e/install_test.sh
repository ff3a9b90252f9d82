#!/usr/bin/env bash
# The game as a packager installs it: into a scratch prefix, then moved elsewhere and
# started from another folder, it still finds its content (a lone copy of the program
# finds it through --content); the desktop entry and the AppStream file pass their
# validators. Usage: install_test.sh CMAKE BUILD-DIR
set -u
cmake="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
app=com.tilewright.game

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0 || cat "$work/install.log"
# A prefix that moves keeps working: nothing in it names where it was installed.
mv "$work/prefix" "$work/moved"
prefix="$work/moved"

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && timeout 120 "$prefix/bin/tilewright" --headless --frames 60 --data-dir "$work/data" \
  >"$work/run.out" 2>"$work/run.err")
code=$?
check "the installed game runs from another folder" test "$code" -eq 0
check "and finds its content" test -z "$(grep "no content" "$work/run.err")"
[ "$code" -eq 0 ] || cat "$work/run.err"

# A copy of the program alone says where to point it, and plays with --content.
mkdir -p "$work/lone/bin"
cp "$prefix/bin/tilewright" "$work/lone/bin/"
timeout 120 "$work/lone/bin/tilewright" --headless --frames 2 --data-dir "$work/data" >/dev/null 2>"$work/lone.err"
check "a lone copy fails, naming --content" test $? -ne 0 -a -n "$(grep -- "--content" "$work/lone.err")"
timeout 120 "$work/lone/bin/tilewright" --headless --frames 2 --data-dir "$work/data" \
  --content "$prefix/share/tilewright" >/dev/null 2>&1
check "and runs with --content" test $? -eq 0

share="$prefix/share"
check "the content is under share/tilewright" test -f "$share/tilewright/Game/Catalogue.json"
check "without the build's own files" test -z "$(find "$share/tilewright" -name '*.cmake' -o -name CMakeFiles)"
check "the desktop entry is valid" desktop-file-validate "$share/applications/$app.desktop"
check "the AppStream file is valid" appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml"
for size in 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app.png"
  check "a ${size} px icon" test "$(od -An -tx1 -j16 -N8 "$icon" 2>/dev/null | tr -d ' \n')" = \
    "$(printf '%08x%08x' "$size" "$size")"
done

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
