#!/usr/bin/env bash
# The shared content cache (cmake/TwCachedRender.cmake) with a stand-in generator that
# counts its runs: a miss renders and stores, another build folder copies without a
# render, a failed render leaves neither an output nor a cache entry, and a side file
# left from an older recipe goes. Usage: content_cache_test.sh CMAKE SCRIPT
set -u
cmake="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

# TOOL render ENTRY OUT: OUT is the entry's text; "side" entries also write OUT.json,
# "fail" entries fail.
cat >"$work/tool" <<'TOOL'
#!/usr/bin/env bash
echo run >>"$(dirname "$0")/runs"
grep -q fail "$2" && exit 1
cat "$2" >"$3"
if grep -q side "$2"; then echo '{"border":[1,1,1,1]}' >"${3%.*}.json"; fi
exit 0
TOOL
chmod +x "$work/tool"
render() {  # render ENTRY-TEXT OUT KEY
  printf '%s' "$1" >"$work/entry.json"
  "$cmake" -DTOOL="$work/tool" -DENTRY="$work/entry.json" -DOUT="$2" -DCACHE="$work/cache/$3" -P "$script" \
    >/dev/null 2>&1
}
runs() { wc -l <"$work/runs" 2>/dev/null || echo 0; }

mkdir -p "$work/cache"
render '{"kind":"panel","side":1}' "$work/a/UI/panel.png" k1
check "a miss renders" test "$(runs)" -eq 1
check "and stores the picture and its side file" test -f "$work/cache/k1/panel.png" -a -f "$work/cache/k1/panel.json"

render '{"kind":"panel","side":1}' "$work/b/UI/panel.png" k1
check "another folder copies without a render" test "$(runs)" -eq 1
check "the same picture" cmp -s "$work/a/UI/panel.png" "$work/b/UI/panel.png"
check "and its side file" test -f "$work/b/UI/panel.json"
check "stamped as made now, not when cached" test "$work/b/UI/panel.png" -nt "$work/cache/k1/panel.png"

render '{"kind":"fail"}' "$work/a/UI/broken.png" k2
check "a failed render fails the step" test $? -ne 0
check "and leaves no output" test ! -e "$work/a/UI/broken.png"
check "and caches nothing" test -z "$(ls "$work/cache" | grep -v '^k1$')"

echo '{"border":[9,9,9,9]}' >"$work/a/UI/panel.json"
render '{"kind":"coin"}' "$work/a/UI/panel.png" k3
check "a side file the new recipe does not make goes" test ! -e "$work/a/UI/panel.json" -a ! -e "$work/cache/k3/panel.json"

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
