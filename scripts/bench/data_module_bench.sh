#!/usr/bin/env bash
# Builds a large database once (50,000 clients, 200,000 orders, 1,000,000 log rows) and runs
# the data module and main window benchmarks on it; then runs both benchmarks on offices of 5,000
# and 50,000 orders (a quarter as many clients, ten log rows an order; add 500000 to SIZES for the
# largest), the data module's steps each beside a bare client.
# Usage: scripts/bench/data_module_bench.sh [--rebuild]      (SIZES="5000 50000 500000" to choose)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
. "$here/large_database.sh"
ensure_large_database "${1:-}"
db=$LARGE_DATABASE
cmake --build "$BUILD_DIR" --target data_module_bench main_window_bench -j"$(nproc)" >/dev/null
for program in data_module_bench main_window_bench; do
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/$program" "localhost:$db" < "$PASSWORD_FILE"
done
for size in ${SIZES:-5000 50000}; do
  ensure_sized_database "$size" "${1:-}"
  echo "== $size orders"
  for program in data_module_bench main_window_bench; do
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/$program" "localhost:$SIZED_DATABASE" < "$PASSWORD_FILE"
  done
done
