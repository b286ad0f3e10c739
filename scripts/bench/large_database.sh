# The large benchmark databases, shared by the benchmark scripts; sourced, not run (after lib.sh).
# ensure_large_database [--rebuild]: creates and fills $LARGE_DATABASE once (50,000 clients,
# 200,000 orders, 1,000,000 activity-log rows, fill_large_database.sql).
# Another file may be named in the environment (LARGE_DATABASE=...).
# ensure_sized_database ORDERS [--rebuild]: the same office at another size, in
# orvi_bench_<ORDERS>.fdb: ORDERS orders, a quarter as many clients, ten log rows an order; the
# file's path is left in SIZED_DATABASE.
LARGE_DATABASE=${LARGE_DATABASE:-$FIREBIRD_DATA_DIR/orvi_bench_large.fdb}

# fill_database FILE CLIENTS ORDERS LOGS [--rebuild]
fill_database() {
  local here file=$1 clients=$2 orders=$3 logs=$4
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [ "${5:-}" = "--rebuild" ]; then
    ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q "localhost:$file" <<<"DROP DATABASE;" 2>/dev/null || true
  fi
  if ! as_root test -e "$file"; then
    echo "Creating and filling $file ($orders orders; takes a while)"
    "$REPO_DIR/scripts/create-database.sh" "$file"
    sed -e "s/@CLIENTS@/$clients/g" -e "s/@ORDERS@/$orders/g" -e "s/@LOGS@/$logs/g" "$here/fill_large_database.sql" |
      ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b "localhost:$file"
  fi
  # A database filled before the name searches had their indexes gets them, as an office's would.
  ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -i "$REPO_DIR/db/upgrade_name_search.sql" "localhost:$file"
}

ensure_large_database() {
  fill_database "$LARGE_DATABASE" 50000 200000 1000000 "${1:-}"
}

ensure_sized_database() {
  local orders=$1
  SIZED_DATABASE=$FIREBIRD_DATA_DIR/orvi_bench_$orders.fdb
  fill_database "$SIZED_DATABASE" $((orders / 4)) "$orders" $((orders * 10)) "${2:-}"
}
