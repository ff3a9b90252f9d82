#!/usr/bin/env bash
# The game binary as a player or a script meets it: flags, headless runs, screenshots,
# saves across launches and the bot. Usage: cli_test.sh TILEWRIGHT
set -u
game="$1"
# Every run is bounded: a run that never ends is a failure, not a hung suite.
play() { timeout 120 "$game" "$@"; }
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
play --frames nope >/dev/null 2>&1; check "a bad value exits 2" test $? -eq 2
play --help >"$work/out"; check "--help lists the flags" grep -q -- --play-level "$work/out"

play --headless --frames 120 --fixed-step --data-dir "$work/d0" >/dev/null 2>&1
check "a headless run of 120 frames exits 0" test $? -eq 0

play --headless --frames 60 --fixed-step --data-dir "$work/d1" --screenshot "$work/shot.png" >/dev/null 2>&1
check "the screenshot is a 540 x 960 PNG" \
  test "$(od -An -tx1 -j16 -N8 "$work/shot.png" 2>/dev/null | tr -d ' \n')" = "0000021c000003c0"

for launch in 1 2; do
  play --headless --frames 30 --fixed-step --data-dir "$work/d2" >/dev/null 2>&1
  check "launch $launch is session $launch in the save" \
    grep -q "\"Orvellis.Session.Total\":{\"int\":$launch}" <(tr -d ' \n' <"$work/d2/SyncData.kvd")
done

play --headless --fixed-step --play-level Pack01/Level01 --autoplay --data-dir "$work/d3" >"$work/bot" 2>/dev/null
check "the bot clears a level and says so" grep -Eq "^cleared Pack01/Level01 in [0-9]+ moves$" "$work/bot"
play --headless --fixed-step --play-level Pack01/Nothing --data-dir "$work/d4" >/dev/null 2>&1
check "an unknown level is an error" test $? -ne 0

# The outside services' stand-ins, as a scenario scripts them.
printf '%s' '{"analytics": {"CheckDependencies": {"outcome": "success", "delay": 2}}}' >"$work/scenario.json"
play --headless --fixed-step --frames 150 --data-dir "$work/d5" --scenario "$work/scenario.json" >/dev/null 2>&1
check "the analytics stand-in answers after 2 s and writes the login event" grep -q '"event":"login"' "$work/d5/analytics.jsonl"
printf '%s' '{"analytics": {"Chek": {"outcome": "hang"}}}' >"$work/bad.json"
play --headless --frames 10 --data-dir "$work/d6" --scenario "$work/bad.json" >/dev/null 2>"$work/err"; code=$?
check "a scenario naming an unknown call stops the run" test "$code" -eq 1
check "with a line naming the call" grep -q 'unknown call "analytics.Chek"' "$work/err"

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
