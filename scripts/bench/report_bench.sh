#!/usr/bin/env bash
# The orders report over the 200,000 orders and the activity-log report over the 1,000,000 log
# rows of the large database, laid out and written to PDF; then the orders report over growing
# parts of the orders, each in a process of its own, to show how the peak memory grows.
# Usage: scripts/bench/report_bench.sh [--rebuild]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
. "$here/large_database.sh"
ensure_large_database "${1:-}"
cmake --build "$BUILD_DIR" --target report_bench orvi_report_templates -j"$(nproc)" >/dev/null
run() { QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/report_bench" "localhost:$LARGE_DATABASE" "$@" < "$PASSWORD_FILE"; }
run Orders
run UserLogs
for days in 365 730 1825; do
  run Orders "$days"
done
