#!/usr/bin/env bash
# tilewright-server, started in an empty folder with no database named, runs on its
# embedded store and answers /v1/health; --help lists its flags.
set -euo pipefail
bin="$1"
"$bin" --help | grep -q -- "--port P"

dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
cd "$dir"
port=$((20000 + RANDOM % 40000))
env -u TW_POSTGRES_URL -u TW_REDIS_URL "$bin" --port "$port" >server.log 2>&1 &
pid=$!

answer=""
for _ in $(seq 100); do
  if exec 3<>"/dev/tcp/127.0.0.1/$port" 2>/dev/null; then
    printf 'GET /v1/health HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n' >&3
    answer="$(cat <&3)"
    exec 3<&-
    break
  fi
  sleep 0.1
done
echo "$answer"
grep -q "^HTTP/1.1 200" <<<"$answer" || { echo "no 200 from /v1/health"; cat server.log; exit 1; }
grep -q '"store":"sqlite"' <<<"$answer" || { echo "not on the embedded store"; exit 1; }
[ -f tilewright.db ] || { echo "no tilewright.db in the folder"; exit 1; }
