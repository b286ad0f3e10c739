#!/usr/bin/env bash
# Builds a database once with 100,000 appointments over five years and 20,000 anniversaries
# (fill_schedules.sql) and runs the organizer benchmark on it: the first show and the month moves,
# each beside a bare client running the same schedule reads, then the views, posts and alarm
# ticks. A database made before the anniversaries' month-day indexes gets them with --rebuild.
# Usage: scripts/bench/organizer_bench.sh [--rebuild]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
db=$FIREBIRD_DATA_DIR/orvi_bench_schedules.fdb
if [ "${1:-}" = "--rebuild" ]; then
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q "localhost:$db" <<<"DROP DATABASE;" 2>/dev/null || true
fi
if ! as_root test -e "$db"; then
  echo "Creating and filling $db (takes a minute)"
  "$REPO_DIR/scripts/create-database.sh" "$db"
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b -i "$here/fill_schedules.sql" "localhost:$db"
fi
cmake --build "$BUILD_DIR" --target organizer_bench -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/organizer_bench" "localhost:$db" < "$PASSWORD_FILE"
