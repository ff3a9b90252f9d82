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

# In a window on a virtual X display: a window destroyed from outside (as a window manager
# or xdotool windowclose does) ends the run like a close request, with the save and exit 0.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=""
  for n in $(seq 141 190); do
    [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  DISPLAY="$display" SDL_VIDEODRIVER=x11 timeout 60 "$game" --data-dir "$work/window" >/dev/null 2>"$work/xerr" &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(DISPLAY="$display" xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 0.5
  if [ -n "$window" ]; then DISPLAY="$display" xdotool windowclose "$window" 2>/dev/null; else kill "$pid"; fi
  wait "$pid"; code=$?
  kill "$xvfb" 2>/dev/null
  check "a window destroyed from outside exits 0" test "$code" -eq 0
  check "and saves first" test -f "$work/window/SyncData.kvd"
else
  echo "skipped: the window test needs Xvfb and xdotool (scripts/setup.sh installs them)"
fi

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
