#!/usr/bin/env bash
# run-load.sh STORE PLAYERS RATE SECONDS [outage]
#   Seeds PLAYERS players into a fresh store, starts tilewright-server on it and runs the
#   game's mix at RATE requests a second for SECONDS, then prints the table.
#   STORE is sqlite or postgres; postgres needs the stores of scripts/with-stores.sh.
#   With "outage", PostgreSQL is stopped a quarter into the run and started again at
#   half time; the run then fails unless 5xx answers came during the outage and none
#   in the last quarter (a rare 429 is the generator drawing one device id too often).
# Binaries: TW_SERVER_BIN and TW_LOADTEST_BIN (default: build-rel). Cores: TW_SERVER_CPUS
# and TW_LOAD_CPUS (taskset lists), so the generator never competes with the service.
set -euo pipefail
store="$1" players="$2" rate="$3" seconds="$4" mode="${5:-}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
server_bin="${TW_SERVER_BIN:-$root/build-rel/server/tilewright-server}"
load_bin="${TW_LOADTEST_BIN:-$root/build-rel/server/tw_loadtest}"
pin_server=(); [ -n "${TW_SERVER_CPUS:-}" ] && pin_server=(taskset -c "$TW_SERVER_CPUS")
pin_load=(); [ -n "${TW_LOAD_CPUS:-}" ] && pin_load=(taskset -c "$TW_LOAD_CPUS")

work="$(mktemp -d /tmp/tw-load.XXXXXX)"
server_pid=""
status=0
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

case "$store" in
  sqlite) store_flags=(--db "$work/load.db") ;;
  postgres)
    [ -n "${TW_TEST_POSTGRES_URL:-}" ] || { echo "run-load: postgres needs scripts/with-stores.sh" >&2; exit 1; }
    schema="load_$$"
    store_flags=(--postgres "$TW_TEST_POSTGRES_URL" --redis "$TW_TEST_REDIS_URL" --postgres-schema "$schema" --redis-prefix "$schema:") ;;
  *) echo "run-load: STORE is sqlite or postgres" >&2; exit 2 ;;
esac

"$load_bin" seed --players "$players" "${store_flags[@]}"
port=$((20000 + RANDOM % 40000))
# The generator comes from one address, so only the per-address limits are lifted.
"${pin_server[@]}" "$server_bin" --port "$port" "${store_flags[@]}" --threads "${TW_SERVER_THREADS:-96}" \
  --pool "${TW_SERVER_POOL:-32}" --rate-signin-address 0 --rate-write-address 0 --log-level warning \
  >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done

drill_pid=""
if [ "$mode" = "outage" ]; then
  ( sleep $((seconds / 4)); eval "$TW_TEST_PG_STOP" >/dev/null; echo "run-load: PostgreSQL stopped at $((seconds / 4)) s"
    sleep $((seconds / 4)); eval "$TW_TEST_PG_START" >/dev/null; echo "run-load: PostgreSQL started at $((seconds / 2)) s" ) &
  drill_pid=$!
fi
"${pin_load[@]}" "$load_bin" run --url "http://127.0.0.1:$port" --rate "$rate" --duration "$seconds" \
  --players "$players" --connections "${TW_LOAD_CONNECTIONS:-64}" --timeline "$work/timeline.txt" \
  $([ "$mode" = "outage" ] || echo --fail-on-errors) || status=$?
[ -z "$drill_pid" ] || wait "$drill_pid"

if [ "$mode" = "outage" ]; then
  during=$(awk -v a=$((seconds / 4)) -v b=$((seconds / 2)) 'NR > 1 && $1 >= a && $1 < b { n += $3 } END { print n + 0 }' "$work/timeline.txt")
  late=$(awk -v c=$((seconds * 3 / 4)) 'NR > 1 && $1 >= c { n += $3 } END { print n + 0 }' "$work/timeline.txt")
  echo "run-load: 5xx during the outage: $during; 5xx in the last quarter: $late"
  echo "timeline (second ok 5xx other):"; awk 'NR > 1 && $3 + $4 > 0' "$work/timeline.txt" | head -40
  [ "$during" -gt 0 ] && [ "$late" -eq 0 ] || status=1
fi
kill "$server_pid"
server_status=0
wait "$server_pid" || server_status=$?
server_pid=""
if [ "$server_status" -ne 0 ]; then
  echo "run-load: the server exited with $server_status:"; tail -30 "$work/server.log"; status=1
fi
if grep -q " error " "$work/server.log"; then echo "run-load: the server logged errors:"; grep " error " "$work/server.log" | head; status=1; fi
exit "$status"
