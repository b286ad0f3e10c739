#!/usr/bin/env bash
# Builds a large database once (50,000 clients, 200,000 orders, 1,000,000 log rows) and runs
# the data module and main window benchmarks on it. Usage: scripts/bench/data_module_bench.sh [--rebuild]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
db=$FIREBIRD_DATA_DIR/orvi_bench_large.fdb
if [ "${1:-}" = "--rebuild" ]; then
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q "localhost:$db" <<<"DROP DATABASE;" 2>/dev/null || true
fi
if ! as_root test -e "$db"; then
  echo "Creating and filling $db (takes a minute or two)"
  "$REPO_DIR/scripts/create-database.sh" "$db"
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b -i "$here/fill_large_database.sql" "localhost:$db"
fi
cmake --build "$BUILD_DIR" --target data_module_bench main_window_bench -j"$(nproc)" >/dev/null
for program in data_module_bench main_window_bench; do
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/$program" "localhost:$db" < "$PASSWORD_FILE"
done
