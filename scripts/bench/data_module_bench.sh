#!/usr/bin/env bash
# Builds a large database once (50,000 clients, 200,000 orders, 1,000,000 log rows) and runs
# the data module and main window benchmarks on it. Usage: scripts/bench/data_module_bench.sh [--rebuild]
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
