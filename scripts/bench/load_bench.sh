#!/usr/bin/env bash
# Ten workstations posting at once, four of them through a relay that goes down and black-holes:
# makes a database of its own anew (500 clients, a language pair, a page standard and an order
# for the items to refer to) and runs load_bench on it.
# Usage: scripts/bench/load_bench.sh [seconds] [workstations] [through the relay]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
db=$FIREBIRD_DATA_DIR/orvi_bench_load.fdb
as_root rm -f "$db"
"$REPO_DIR/scripts/create-database.sh" "$db"
ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b "localhost:$db" <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 500) DO BEGIN
    INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1)
    VALUES (:I, 'M' || :I, 'Müşteri ' || :I, 'Adres', 'VD', :I, '0');
    I = I + 1;
  END
END^
SET TERM ; ^
INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'TR-EN');
INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (1, '1000 karakter');
INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR)
VALUES (1, 1, 10, '2024-02-01', 1, 1);
SET GENERATOR GEN_TBL_CLIENTS_ID TO 1000;
SET GENERATOR GEN_TBL_ORDERS_ID TO 1000;
COMMIT;
SQL
cmake --build "$BUILD_DIR" --target load_bench -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/load_bench" "localhost:$db" "${1:-120}" "${2:-10}" "${3:-4}" < "$PASSWORD_FILE"
