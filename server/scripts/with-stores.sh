#!/usr/bin/env bash
# with-stores.sh CMD [ARGS...] — runs CMD beside a throw-away PostgreSQL and Redis.
#
# Both start in a fresh temporary folder on free loopback ports and are stopped (and
# the folder removed) when CMD ends, however it ends. CMD sees:
#   TW_TEST_POSTGRES_URL, TW_TEST_REDIS_URL   where the stores listen
#   TW_TEST_PG_STOP, TW_TEST_PG_START         commands that stop and start PostgreSQL
# Set TW_STORES_CPUS (a taskset list such as 6-10) to pin both stores to those cores.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 CMD [ARGS...]" >&2; exit 2; }

pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$pgbin/initdb" ] || { echo "with-stores: PostgreSQL is not installed (scripts/setup.sh)" >&2; exit 1; }
command -v redis-server >/dev/null || { echo "with-stores: redis-server is not installed (scripts/setup.sh)" >&2; exit 1; }

dir="$(mktemp -d /tmp/tw-stores.XXXXXX)"
chmod 755 "$dir"

# PostgreSQL refuses to run as root; it then runs as the postgres account.
as_db=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$dir"
  as_db=(runuser -u postgres --)
fi
pin=()
[ -n "${TW_STORES_CPUS:-}" ] && pin=(taskset -c "$TW_STORES_CPUS")

free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
pg_port="$(free_port)"
redis_port="$(free_port)"

cleanup() {
  "${as_db[@]}" "$pgbin/pg_ctl" -D "$dir/pg" -m immediate -w stop >/dev/null 2>&1 || true
  if [ -f "$dir/redis.pid" ]; then kill "$(cat "$dir/redis.pid")" 2>/dev/null || true; fi
  sleep 0.2
  rm -rf "$dir"
}
trap cleanup EXIT

"${as_db[@]}" "$pgbin/initdb" -D "$dir/pg" -U tw --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log" >&2; exit 1; }
pg_options="-p $pg_port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c shared_buffers=256MB ${TW_PG_OPTIONS:-}"
pg_start="${as_db[*]} ${pin[*]} $pgbin/pg_ctl -D $dir/pg -l $dir/pg.log -o '$pg_options' -w -t 30 start"
pg_stop="${as_db[*]} $pgbin/pg_ctl -D $dir/pg -m fast -w stop"
eval "$pg_start" >/dev/null || { cat "$dir/pg.log" >&2; exit 1; }
"$pgbin/createdb" -h 127.0.0.1 -p "$pg_port" -U tw tilewright

"${pin[@]}" redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$dir" \
  --daemonize yes --pidfile "$dir/redis.pid" --logfile "$dir/redis.log"
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$redis_port") 2>/dev/null && break
  sleep 0.1
done

export TW_TEST_POSTGRES_URL="postgresql://tw@127.0.0.1:$pg_port/tilewright"
export TW_TEST_REDIS_URL="redis://127.0.0.1:$redis_port"
export TW_TEST_PG_STOP="$pg_stop"
export TW_TEST_PG_START="$pg_start"
echo "with-stores: PostgreSQL on $pg_port, Redis on $redis_port (in $dir)"
status=0
"$@" || status=$?
exit "$status"
