#!/usr/bin/env bash
# measure_window.sh [GAME] [-- GAME FLAGS...]
# Opens the game in a window on a virtual X display (Xvfb), leaves it alone for a while
# and reports what an idle game costs: CPU (utime + stime over the idle span, as % of one
# core), resident memory, threads, and the time from launch to the first frame on screen.
# Then it closes the window as a player would and reports the exit status.
# Settings: TW_IDLE_SECONDS (10), TW_SETTLE_SECONDS (2), TW_WINDOW (540x960).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build-rel/src/tilewright}"
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
idle="${TW_IDLE_SECONDS:-10}"
settle="${TW_SETTLE_SECONDS:-2}"
window="${TW_WINDOW:-540x960}"
[ -x "$game" ] || { echo "measure_window: no game at $game (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "measure_window: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "measure_window: no free display" >&2; exit 2; }
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }

launched=$(date +%s%N)
DISPLAY="$display" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" \
  "$game" --window "$window" --data-dir "$work/data" --stats "$@" >"$work/out" 2>"$work/err" &
game_pid=$!
sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "measure_window: the game ended early:" >&2; cat "$work/err" >&2; exit 1; }

before=$(ticks "$game_pid")
sleep "$idle"
after=$(ticks "$game_pid")
hz=$(getconf CLK_TCK)
rss_kb=$(status "$game_pid" VmRSS)
threads=$(status "$game_pid" Threads)

# Closing the window the way a window manager does.
if command -v xdotool >/dev/null; then
  wid=$(DISPLAY="$display" xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
  if [ -n "$wid" ]; then DISPLAY="$display" xdotool windowclose "$wid" 2>/dev/null || true
  else kill -TERM "$game_pid"; fi
else
  kill -TERM "$game_pid"
fi
code=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || code=$?
game_pid=""

first=$(sed -n 's/^stats: first frame at \([0-9]*\) ns$/\1/p' "$work/out" | head -1)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$idle" -v rss="$rss_kb" -v th="$threads" \
    -v first="${first:-}" -v launched="$launched" -v code="$code" 'BEGIN {
  printf "idle cpu: %.2f %% of a core over %d s\n", (a - b) * 100 / (hz * s), s
  printf "resident: %.1f MB\n", rss / 1024
  printf "threads: %d\n", th
  if (first != "") printf "launch to first frame: %.0f ms\n", (first - launched) / 1e6
  else print "launch to first frame: not reported"
  printf "exit status after closing the window: %d\n", code
}'
saved="no"
[ -f "$work/data/SyncData.kvd" ] && saved="yes"
echo "save file written: $saved"
