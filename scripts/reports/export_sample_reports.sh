#!/usr/bin/env bash
# Makes a small sample office database (sample_office.sql on a fresh database) and exports the 17
# reports of the "Raporlar" menu to PDF, then each page to PNG (pdftoppm, from poppler-utils) to
# be looked at. Usage: scripts/reports/export_sample_reports.sh [output folder]
# (default: build/sample_reports). The database is made anew at every run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
out=${1:-$BUILD_DIR/sample_reports}
db=$FIREBIRD_DATA_DIR/orvi_sample_reports.fdb
export ISC_USER=SYSDBA
ISC_PASSWORD=$(cat "$PASSWORD_FILE")
export ISC_PASSWORD
isql-fb -q "localhost:$db" <<<"DROP DATABASE;" 2>/dev/null || true
"$REPO_DIR/scripts/create-database.sh" "$db" >/dev/null
isql-fb -q -b -ch UTF8 -i "$here/sample_office.sql" "localhost:$db"
cmake --build "$BUILD_DIR" --target sample_reports_export orvi_report_templates -j"$(nproc)" >/dev/null
rm -rf "$out"
mkdir -p "$out/png"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/sample_reports_export" "localhost:$db" "$out" < "$PASSWORD_FILE"
if command -v pdftoppm >/dev/null; then
  for pdf in "$out"/*.pdf; do
    pdftoppm -r 70 -png "$pdf" "$out/png/$(basename "$pdf" .pdf)"
  done
  echo "PDF files and their pages as PNG are in $out"
else
  echo "PDF files are in $out (install poppler-utils for the PNG pages)"
fi
