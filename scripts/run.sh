#!/usr/bin/env bash
# Sets everything up (see setup.sh) and starts ORVI2021.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
. "$here/lib.sh"
write_run_settings
exec "$BUILD_DIR/bin/ORVI2021"
