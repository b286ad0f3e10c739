#!/usr/bin/env bash
# Benchmark of the start-up: from launching the program to its login dialog on the screen,
# against a bare Qt dialog and one run of the check tool, with the attachments to the server made
# before the login dialog (startup_bench.cpp tells how it measures).
#
#   scripts/bench/startup_bench.sh [--rounds N] [--program PATH] [--before PATH]
#
# --program measures another build of the program (the check tool is taken from its folder);
# --before measures an earlier build in the same rounds, for comparison.
# The database is $FIREBIRD_DATA_DIR/orvi_bench_startup.fdb, made once from db/orvi2021.sql (the
# start-up before the login reads only the user table, so its size does not matter). Without a
# DISPLAY an Xvfb server is started for the run. Goal: the start-up within 2 x the bare dialog
# plus the check tool.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
db=$FIREBIRD_DATA_DIR/orvi_bench_startup.fdb
if ! as_root test -e "$db"; then
  "$REPO_DIR/scripts/create-database.sh" "$db"
fi
cmake --build "$BUILD_DIR" --target startup_bench -j"$(nproc)" >/dev/null
command -v strace >/dev/null || { echo "strace is needed to count the attachments" >&2; exit 1; }

xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
fi
unset QT_QPA_PLATFORM
"$BUILD_DIR/bin/startup_bench" "localhost:$db" "$@" < "$PASSWORD_FILE"
