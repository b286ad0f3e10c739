# Shared steps of the set-up scripts; sourced, not run.
REPO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$REPO_DIR/build"
# The one place where the tests and the scripts find the server's SYSDBA password.
PASSWORD_FILE="$REPO_DIR/.local/sysdba.password"
FIREBIRD_DATA_DIR=/var/lib/firebird/3.0/data
RUN_DATABASE="$FIREBIRD_DATA_DIR/ORVI.FDB"

PACKAGES=(cmake g++ make pkg-config openssl
          qt6-base-dev qt6-translations-l10n fonts-dejavu-core xvfb xauth poppler-utils
          firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
          libsimpleini-dev libsodium-dev libssl-dev libgtest-dev
          zlib1g-dev poppler-utils)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

build_project() {
  cmake -S "$REPO_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

firebird_listening() {
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

start_firebird() {
  firebird_listening && return 0
  echo "Starting the Firebird server"
  if [ -x /etc/init.d/firebird3.0 ]; then
    as_root /etc/init.d/firebird3.0 start >/dev/null
  else
    as_root mkdir -p /run/firebird3.0
    as_root chown firebird:firebird /run/firebird3.0
    as_root start-stop-daemon --start --quiet --chuid firebird --exec /usr/sbin/fbguard -- \
      -daemon -forever -pidfile /run/firebird3.0/firebird.pid
  fi
  for _ in $(seq 1 60); do
    firebird_listening && return 0
    sleep 0.5
  done
  echo "The Firebird server did not start listening on localhost:3050" >&2
  return 1
}

# Debian's package keeps the SYSDBA password it generated in SYSDBA.password; we copy it to our
# own file (mode 0600) so that tests read it from one place without needing root.
write_password_file() {
  local debian_file=/etc/firebird/3.0/SYSDBA.password password
  password=$(as_root bash -c ". '$debian_file' >/dev/null 2>&1; printf %s \"\${ISC_PASSWORD:-}\"")
  if [ -z "$password" ]; then
    echo "No SYSDBA password in $debian_file; run 'dpkg-reconfigure firebird3.0'." >&2
    return 1
  fi
  mkdir -p "$(dirname "$PASSWORD_FILE")"
  (umask 077; printf %s "$password" > "$PASSWORD_FILE")
}

# A first settings file beside the program that points at the working database, so that the first
# start asks only for the administrator password and the server's SYSDBA password.
write_run_settings() {
  local ini="$BUILD_DIR/bin/ORVI2021.ini"
  [ -e "$ini" ] && return 0
  printf '[frmMain]\nServerNmV=LOCALHOST\nFilePthandNmV=%s\n' "$RUN_DATABASE" > "$ini"
}

ensure_run_database() {
  if as_root test -e "$RUN_DATABASE"; then return 0; fi
  echo "Creating the database $RUN_DATABASE"
  "$REPO_DIR/scripts/create-database.sh" "$RUN_DATABASE"
}
