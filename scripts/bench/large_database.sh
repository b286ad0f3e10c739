# The large benchmark database, shared by the benchmark scripts; sourced, not run (after lib.sh).
# ensure_large_database [--rebuild]: creates and fills $LARGE_DATABASE once (50,000 clients,
# 200,000 orders, 1,000,000 activity-log rows, fill_large_database.sql).
# Another file may be named in the environment (LARGE_DATABASE=...).
LARGE_DATABASE=${LARGE_DATABASE:-$FIREBIRD_DATA_DIR/orvi_bench_large.fdb}

ensure_large_database() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [ "${1:-}" = "--rebuild" ]; then
    ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q "localhost:$LARGE_DATABASE" <<<"DROP DATABASE;" 2>/dev/null || true
  fi
  if ! as_root test -e "$LARGE_DATABASE"; then
    echo "Creating and filling $LARGE_DATABASE (takes a minute or two)"
    "$REPO_DIR/scripts/create-database.sh" "$LARGE_DATABASE"
    ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b -i "$here/fill_large_database.sql" "localhost:$LARGE_DATABASE"
  fi
}
