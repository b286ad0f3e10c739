#!/usr/bin/env bash
# Prepares this machine for ORVI2021: Debian packages, the build, a running local Firebird 3
# server, the server password file the tests read and the working database.
# Safe to run again: every step skips what is already done.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

install_packages
build_project
start_firebird
write_password_file
ensure_run_database
