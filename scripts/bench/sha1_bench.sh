#!/usr/bin/env bash
# Benchmark of orvi::FileSHA1Hex (common/sha1_digest.h) against `openssl sha1` and `sha1sum`
# on a 1 GiB file held in the page cache.
#
#   scripts/bench/sha1_bench.sh [--rounds N] [--sweep] [--codec]
#
# Environment:
#   BENCH_FILE  the test file (default /tmp/orvi_sha1_bench_1GiB.bin; made once, then reused)
#   BENCH_BIN   the bench program (default <build>/bin/sha1_file_bench, built when missing)
#   BUILD_DIR   the CMake build folder (default <repo>/build)
#
# Each round runs the three tools one after the other (so they share the machine's state); the
# table shows the best wall time of the rounds, the throughput (GB = 10^9 bytes), the speed
# relative to openssl (>1 = faster than openssl) and the peak resident set size measured by
# /usr/bin/time -v. "ours, empty file" is the start-up floor of the program (Qt Core, ICU and
# libcrypto mapped); the digest itself uses one fixed read buffer on top of that.
# Exit status 1 when the digests differ or ours is slower than 0.9 of openssl.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$repo/build}
BENCH_FILE=${BENCH_FILE:-/tmp/orvi_sha1_bench_1GiB.bin}
BENCH_BIN=${BENCH_BIN:-$BUILD_DIR/bin/sha1_file_bench}
size=$((1 << 30))
rounds=3
sweep=0
codec=0

while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --sweep) sweep=1; shift ;;
    --codec) codec=1; shift ;;
    *) echo "usage: $0 [--rounds N] [--sweep] [--codec]" >&2; exit 64 ;;
  esac
done

# GNU time (for peak memory).
if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y time >/dev/null
  else
    sudo apt-get install -y time >/dev/null
  fi
fi
for tool in openssl sha1sum; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done

# The bench program.
if [ ! -x "$BENCH_BIN" ]; then
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$repo" -B "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" --target sha1_file_bench -j"$(nproc)" >/dev/null
fi

# The 1 GiB file of random bytes, made once.
if [ ! -f "$BENCH_FILE" ] || [ "$(stat -c %s "$BENCH_FILE")" != "$size" ]; then
  echo "creating $BENCH_FILE (1 GiB of random bytes)..."
  head -c "$size" /dev/urandom > "$BENCH_FILE.tmp"
  mv "$BENCH_FILE.tmp" "$BENCH_FILE"
fi

echo "warming the page cache..."
cat "$BENCH_FILE" > /dev/null
cat "$BENCH_FILE" > /dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# run NAME CMD... : one timed run; appends "seconds rss_kib" to $tmp/NAME.runs, digest to $tmp/NAME.digest
run() {
  local name=$1; shift
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -v -o "$tmp/$name.time" "$@" > "$tmp/$name.out"
  t1=$(date +%s%N)
  local rss
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/$name.time")
  echo "$(( t1 - t0 )) $rss" >> "$tmp/$name.runs"
  # The digest: the 40 hex digits of the output, lower-cased.
  grep -oiE '[0-9a-f]{40}' "$tmp/$name.out" | head -n1 | tr 'A-F' 'a-f' > "$tmp/$name.digest"
}

: > "$tmp/empty.bin"
run ours_empty "$BENCH_BIN" "$tmp/empty.bin"

for ((r = 1; r <= rounds; r++)); do
  echo "round $r/$rounds..."
  run ours "$BENCH_BIN" "$BENCH_FILE"
  run openssl openssl sha1 "$BENCH_FILE"
  run sha1sum sha1sum "$BENCH_FILE"
done

best_ns() { sort -n "$tmp/$1.runs" | head -n1 | cut -d' ' -f1; }
max_rss() { cut -d' ' -f2 "$tmp/$1.runs" | sort -n | tail -n1; }

openssl_ns=$(best_ns openssl)
echo
echo "SHA-1 of a 1 GiB file in the page cache, best of $rounds rounds ($(nproc) cores, $(openssl version | cut -d' ' -f1-2))"
printf '%-28s %9s %8s %12s %14s\n' "tool" "seconds" "GB/s" "vs openssl" "peak RSS MiB"
for name in ours openssl sha1sum; do
  ns=$(best_ns $name)
  rss=$(max_rss $name)
  label=$name
  [ $name = ours ] && label="ours (FileSHA1Hex)"
  awk -v l="$label" -v ns="$ns" -v o="$openssl_ns" -v rss="$rss" -v sz="$size" 'BEGIN {
    printf "%-28s %9.3f %8.2f %12.2f %14.1f\n", l, ns / 1e9, sz / ns, o / ns, rss / 1024 }'
done
awk -v rss="$(max_rss ours_empty)" 'BEGIN { printf "%-28s %9s %8s %12s %14.1f\n", "ours, empty file", "-", "-", "-", rss / 1024 }'

ok=1
d_ours=$(cat "$tmp/ours.digest"); d_openssl=$(cat "$tmp/openssl.digest"); d_sha1sum=$(cat "$tmp/sha1sum.digest")
echo
if [ -n "$d_ours" ] && [ "$d_ours" = "$d_openssl" ] && [ "$d_ours" = "$d_sha1sum" ]; then
  echo "digests agree: $(tr 'a-f' 'A-F' <<< "$d_ours")"
else
  echo "DIGESTS DIFFER: ours=$d_ours openssl=$d_openssl sha1sum=$d_sha1sum"
  ok=0
fi
ratio_ok=$(awk -v n="$(best_ns ours)" -v o="$openssl_ns" 'BEGIN { print (o / n >= 0.9) ? 1 : 0 }')
if [ "$ratio_ok" = 1 ]; then
  echo "goal met: ours >= 0.9 x openssl"
else
  echo "GOAL MISSED: ours < 0.9 x openssl"
  ok=0
fi

if [ $sweep = 1 ]; then
  echo
  echo "read-buffer sweep inside one process (best of 3 each; QFile = FileSHA1Hex's reader):"
  "$BENCH_BIN" --sweep "$BENCH_FILE"
fi
if [ $codec = 1 ]; then
  echo
  echo "Windows-1254 codec throughput:"
  "$BENCH_BIN" --codec
fi

[ $ok = 1 ]
