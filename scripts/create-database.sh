#!/usr/bin/env bash
# Creates a new, empty ORVI2021 database at the given path on the local server from
# db/orvi2021.sql. The path must be writable by the server (the firebird user).
# The SYSDBA password comes from .local/sysdba.password (written by setup.sh) and is passed
# to isql through its environment, never on a command line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
db_path=${1:?usage: create-database.sh /path/to/database.fdb}
case "$db_path" in *"'"*) echo "The database path must not contain a single quote" >&2; exit 2;; esac
ISC_USER=SYSDBA ISC_PASSWORD=$(cat "$PASSWORD_FILE") isql-fb -q -b <<SQL
SET SQL DIALECT 3;
CREATE DATABASE 'localhost:$db_path' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254 COLLATION PXW_TURK;
INPUT '$REPO_DIR/db/orvi2021.sql';
COMMIT;
SQL
