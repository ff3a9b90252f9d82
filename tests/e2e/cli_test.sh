#!/usr/bin/env bash
# The game binary as a player or a script meets it: flags, headless runs, screenshots,
# saves across launches and the bot. Usage: cli_test.sh TILEWRIGHT
#
# Software rendering costs most of a headless frame, so the runs that need no full-size
# picture use a small window; the command-line parser's cases are a table in
# tests/app, here only the exit codes main() turns them into.
set -u
game="$1"
# Every run is bounded: a run that never ends is a failure, not a hung suite.
play() { timeout 120 "$game" "$@"; }
small=(--window 135x240)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

play --bogus >"$work/out" 2>"$work/err"; code=$?
check "an unknown flag exits 2" test "$code" -eq 2
check "with one line naming it" test "$(wc -l <"$work/err")" -eq 1 -a -n "$(grep -- --bogus "$work/err")"
play --frames 12abc >/dev/null 2>"$work/err"; code=$?
check "a bad value exits 2" test "$code" -eq 2
check "with one line naming the flag" test "$(wc -l <"$work/err")" -eq 1 -a -n "$(grep -- --frames "$work/err")"
play --help >"$work/out"; check "--help lists the flags" grep -q -- --play-level "$work/out"
play --version >"$work/out"; check "--version names the version" grep -Eqx "tilewright [0-9]+\.[0-9]+\.[0-9]+" "$work/out"

play --headless --frames 120 --fixed-step "${small[@]}" --data-dir "$work/d0" >/dev/null 2>&1
check "a headless run of 120 frames exits 0" test $? -eq 0

play --headless --frames 2 --fixed-step --data-dir "$work/d1" --screenshot "$work/shot.png" >/dev/null 2>&1
check "the screenshot is a 540 x 960 PNG" \
  test "$(od -An -tx1 -j16 -N8 "$work/shot.png" 2>/dev/null | tr -d ' \n')" = "0000021c000003c0"

for launch in 1 2; do
  play --headless --frames 5 --fixed-step "${small[@]}" --data-dir "$work/d2" >/dev/null 2>&1
  check "launch $launch is session $launch in the save" \
    grep -q "\"Orvellis.Session.Total\":{\"int\":$launch}" <(tr -d ' \n' <"$work/d2/SyncData.kvd")
done

play --headless --fixed-step "${small[@]}" --play-level Pack01/Level01 --autoplay --data-dir "$work/d3" >"$work/bot" 2>/dev/null
check "the bot clears a level and says so" grep -Eq "^cleared Pack01/Level01 in [0-9]+ moves$" "$work/bot"
play --headless --fixed-step "${small[@]}" --play-level Pack01/Nothing --data-dir "$work/d4" >/dev/null 2>&1
check "an unknown level is an error" test $? -ne 0

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
