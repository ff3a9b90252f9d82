#!/usr/bin/env bash
# A short load run of the game's mix on the embedded store, and on PostgreSQL + Redis
# with PostgreSQL stopped and started again in the middle of it (when
# scripts/with-stores.sh named the stores; CI must).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export TW_SERVER_BIN="$1" TW_LOADTEST_BIN="$2" TW_LOAD_CONNECTIONS=8 TW_SERVER_THREADS=16 TW_SERVER_POOL=8
"$here/../loadtest/run-load.sh" sqlite 20000 200 5
if [ -n "${TW_TEST_POSTGRES_URL:-}" ]; then
  "$here/../loadtest/run-load.sh" postgres 20000 200 12 outage
elif [ -n "${CI:-}" ]; then
  echo "CI run without TW_TEST_POSTGRES_URL: .ci/run starts the stores"; exit 1
else
  echo "no PostgreSQL and Redis named: the outage run is skipped (see server/scripts/with-stores.sh)"
fi
