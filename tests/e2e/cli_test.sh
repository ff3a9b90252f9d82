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

mkdir -p "$work/nocontent"
play --headless --frames 2 "${small[@]}" --content "$work/nocontent" --data-dir "$work/dn" >/dev/null 2>"$work/err"; code=$?
check "a content folder without the game's content exits 1" test "$code" -eq 1
check "with a line naming the folder" grep -q "no game content in $work/nocontent" "$work/err"

play --headless --frames 120 --fixed-step "${small[@]}" --data-dir "$work/d0" >/dev/null 2>&1
check "a headless run of 120 frames exits 0" test $? -eq 0
play --headless --frames 600 --fixed-step "${small[@]}" --data-dir "$work/dq" >/dev/null 2>"$work/err"
check "a fresh start through the splash into the first level says no error" test -z "$(grep 'error' "$work/err")"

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
play --headless --fixed-step --frames 30 "${small[@]}" --autoplay --data-dir "$work/d3b" >"$work/bot" 2>/dev/null; code=$?
check "the whole game's bot cut short by the frame budget fails, naming the screen" \
  test "$code" -eq 1 -a -n "$(grep -E '^failed: the run ended on Splash after 0 levels$' "$work/bot")"
play --headless --fixed-step "${small[@]}" --play-level Pack01/Nothing --data-dir "$work/d4" >/dev/null 2>&1
check "an unknown level is an error" test $? -ne 0

# The scripted player.
echo '[{"do": "wait", "frames": 2}, {"do": "tap", "button": "Game/Nothing"}]' >"$work/missing.json"
play --headless --fixed-step --data-dir "$work/d5" --script "$work/missing.json" >/dev/null 2>"$work/err"; code=$?
check "a script tapping a missing button exits non-zero" test "$code" -ne 0
check "with a line naming the step and the button" \
  grep -qx 'tilewright: script step 2 (tap "Game/Nothing"): no object "Game/Nothing"' "$work/err"

echo '[{"do": "tap", "buton": "Play"}]' >"$work/typo.json"
play --headless --fixed-step --data-dir "$work/d6" --script "$work/typo.json" >/dev/null 2>"$work/err"; code=$?
check "a malformed script is refused with exit 2" test "$code" -eq 2
check "in one line, before the game starts" test "$(wc -l <"$work/err")" -eq 1 -a ! -e "$work/d6"

cat >"$work/save.json" <<STEPS
[{"do": "wait", "seconds": 0.25}, {"do": "clock", "hours": 48}, {"do": "screenshot", "path": "$work/step.png"},
 {"do": "pause"}, {"do": "dump_save"}, {"do": "resume"}, {"do": "wait", "frames": 5}]
STEPS
play --headless --fixed-step --data-dir "$work/d7" --script "$work/save.json" >"$work/out" 2>/dev/null
check "a script that pauses and dumps the save ends with exit 0" test $? -eq 0
check "the dump shows the saved session" grep -q '"SyncData.kvd":{"Orvellis.Session.Total":1[,}]' "$work/out"
check "the script's screenshot is a 540 x 960 PNG" \
  test "$(od -An -tx1 -j16 -N8 "$work/step.png" 2>/dev/null | tr -d ' \n')" = "0000021c000003c0"

echo '[{"do": "wait", "seconds": 60}]' >"$work/long.json"
play --headless --fixed-step --frames 10 --data-dir "$work/d8" --script "$work/long.json" >/dev/null 2>"$work/err"; code=$?
check "a script cut short by the frame budget fails and says so" \
  test "$code" -ne 0 -a -n "$(grep -F 'stopped at step 1 (wait 60 s): the run ended first' "$work/err")"
# The outside services' stand-ins, as a scenario scripts them.
printf '%s' '{"analytics": {"CheckDependencies": {"outcome": "success", "delay": 2}}}' >"$work/scenario.json"
play --headless --fixed-step --frames 150 --data-dir "$work/d9" --scenario "$work/scenario.json" >/dev/null 2>&1
check "the analytics stand-in answers after 2 s and writes the login event" grep -q '"event":"login"' "$work/d9/analytics.jsonl"
printf '%s' '{"analytics": {"Chek": {"outcome": "hang"}}}' >"$work/bad.json"
play --headless --frames 10 --data-dir "$work/d10" --scenario "$work/bad.json" >/dev/null 2>"$work/err"; code=$?
check "a scenario naming an unknown call stops the run" test "$code" -eq 1
check "with a line naming the call" grep -q 'unknown call "analytics.Chek"' "$work/err"

cat >"$work/grant.json" <<STEPS
[{"do": "wait", "seconds": 0.5}, {"do": "call", "command": "grant", "amount": 101, "at": [270, 480]},
 {"do": "wait", "seconds": 4}, {"do": "pause"}, {"do": "dump_save"}]
STEPS
play --headless --fixed-step --play-level Pack01/Level01 --data-dir "$work/d11" --script "$work/grant.json" >"$work/out" 2>/dev/null
check "granted coins land with no input block left open" grep -qx "granted 101 Coin; input blocks open: 0" "$work/out"
check "and are in the save after a pause" grep -q '"Orvellis.Currency.Coin":101' "$work/out"

# Advertising through the script's commands: nothing loads in the first 10 s, then the
# test network fills and plays the interstitial to its end.
echo '[{"do": "call", "command": "show_interstitial"}]' >"$work/noad.json"
play --headless --fixed-step --data-dir "$work/d11" --script "$work/noad.json" >/dev/null 2>"$work/err"; code=$?
check "an interstitial asked for before one loaded stops the script" \
  test "$code" -ne 0 -a -n "$(grep -F 'no interstitial was shown' "$work/err")"
cat >"$work/ad.json" <<STEPS
[{"do": "wait", "seconds": 12}, {"do": "call", "command": "show_interstitial", "reason": "inter_next_game"},
 {"do": "wait", "seconds": 1}, {"do": "screenshot", "path": "$work/ad.png"}, {"do": "wait", "seconds": 4}]
STEPS
play --headless --fixed-step --data-dir "$work/d12" --script "$work/ad.json" >/dev/null 2>&1
check "a shown interstitial ends with exit 0" test $? -eq 0
check "and is tracked to its end" grep -q '"event":"ADS_INTERSTITIAL_COMPLETE".*"location":"inter_next_game"' "$work/d12/analytics.jsonl"

# The splash ad: a return to the game once the first pack is finished counts a session
# and then shows the loaded interstitial; before that a return shows nothing.
for finished in yes no; do
  call=""
  [ "$finished" = yes ] && call='{"do": "call", "command": "finish_pack", "pack": 0},'
  cat >"$work/splash.json" <<STEPS
[$call {"do": "wait", "seconds": 12}, {"do": "pause"}, {"do": "wait", "frames": 5}, {"do": "resume"},
 {"do": "wait", "frames": 12}, {"do": "screenshot", "path": "$work/cover-$finished.png"}, {"do": "wait", "seconds": 1}]
STEPS
  play --headless --fixed-step --data-dir "$work/splash-$finished" --script "$work/splash.json" >/dev/null 2>&1
  check "a scripted return with the first pack finished: $finished, exit 0" test $? -eq 0
  events="$work/splash-$finished/analytics.jsonl"
  inc=$(grep -n '"event":"session_increase"' "$events" | tail -1 | cut -d: -f1)
  ad=$(grep -n '"event":"ADS_INTERSTITIAL".*"location":"SplashAd"' "$events" | head -1 | cut -d: -f1)
  if [ "$finished" = yes ]; then
    check "counts a session, then shows the splash ad" test -n "$inc" -a -n "$ad" -a "${inc:-0}" -lt "${ad:-0}"
  else
    check "counts a session and shows no splash ad" test -n "$inc" -a -z "$ad"
  fi
done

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

# A player's device says nothing but what matters: one error line naming the level, on
# the terminal and in the log file beside the saves.
play --headless --play-level NOPE/NOPE --data-dir "$work/h5" >/dev/null 2>"$work/err"; code=$?
check "an unknown level on a player's device exits non-zero" test "$code" -ne 0
check "with one error line naming the level" test "$(grep -c '^error: ' "$work/err")" -eq 1 -a -n "$(grep '^error: .*NOPE/NOPE' "$work/err")"
check "which the log file in the data folder holds" grep -q '^error: .*NOPE/NOPE' "$work/h5/tilewright.log"
play --headless --frames 5 --data-dir "$work/h6" --screenshot "$work/no/such/folder/shot.png" >/dev/null 2>"$work/err"; code=$?
check "a screenshot into a missing folder fails the run and says so" test "$code" -eq 1 -a -n "$(grep '^error: .*shot.png' "$work/err")"

play --headless --frames 1 --window 24901x24901 --data-dir "$work/h7" >/dev/null 2>"$work/err"; code=$?
check "a size the renderer cannot take exits 2" test "$code" -eq 2
check "with one line" test "$(wc -l <"$work/err")" -eq 1

: >"$work/plain-file"
play --headless --frames 5 --fixed-step --data-dir "$work/plain-file/data" >/dev/null 2>"$work/err"
check "a data folder that cannot be made is reported once" test "$(grep -c 'data folder' "$work/err")" -eq 1
check "saying that progress will not be saved" grep -q "progress will not be saved" "$work/err"

# Ctrl+C, a shutdown or a closed terminal end the run the normal way, which saves.
stop() {  # stop SIGNAL DATA_DIR [FLAGS...]: the game gets SIGNAL once it has started
  local signal="$1" dir="$2" pid code i; shift 2
  set -m  # its own process group: a background job would start with SIGINT ignored
  "$game" --data-dir "$dir" "$@" >/dev/null 2>"$dir.err" &
  pid=$!
  set +m
  # The device line comes from the start-up, after the handlers are in place.
  for i in $(seq 600); do grep -q "GCheat - id:" "$dir.err" 2>/dev/null && break; sleep 0.1; done
  kill -s "$signal" "$pid"; kill -s "$signal" "$pid"  # twice, as a closing terminal sends SIGHUP
  ( sleep 60; kill -9 "$pid" 2>/dev/null ) & watchdog=$!
  wait "$pid"; code=$?
  kill "$watchdog" 2>/dev/null
  return $code
}
for signal in INT TERM HUP; do
  stop "$signal" "$work/s$signal" --headless; code=$?
  check "SIG$signal ends a headless run with status 0" test "$code" -eq 0
  check "SIG$signal saves the session first" grep -q '"Orvellis.Session.Total":{"int":1}' <(tr -d ' \n' 2>/dev/null <"$work/s$signal/SyncData.kvd")
done
stop HUP "$work/sw"; code=$?
check "SIGHUP ends a windowed run with status 0" test "$code" -eq 0
check "SIGHUP saves a windowed session first" grep -q '"Orvellis.Session.Total":{"int":1}' <(tr -d ' \n' 2>/dev/null <"$work/sw/SyncData.kvd")

echo "$passes passed, $failures failed"
exit $(( failures > 0 ))
