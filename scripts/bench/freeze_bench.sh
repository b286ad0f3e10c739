#!/usr/bin/env bash
# The longest freeze of the window on a fault of the link: makes a small database once (four
# language pairs) and runs freeze_bench on it. Usage: scripts/bench/freeze_bench.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
db=$FIREBIRD_DATA_DIR/orvi_bench_freeze.fdb
if ! as_root test -e "$db"; then
  "$REPO_DIR/scripts/create-database.sh" "$db"
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b "localhost:$db" <<'SQL'
INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'TR-EN');
INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (2, 'TR-DE');
INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (3, 'TR-FR');
INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (4, 'TR-IT');
SET GENERATOR GEN_TBL_LANGUAGE_PAIRS_ID TO 100;
COMMIT;
SQL
fi
cmake --build "$BUILD_DIR" --target freeze_bench -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/freeze_bench" "localhost:$db" "${1:-3}" < "$PASSWORD_FILE"
