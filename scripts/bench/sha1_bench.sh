#!/usr/bin/env bash
# Benchmark of orvi::FileSHA1Hex (common/sha1_digest.h) against `openssl sha1` and `sha1sum`
# on a 1 GiB file held in the page cache, and of the same digest as the file search and the file
# browse take it: on a worker thread behind the progress dialog (search::digestWithProgress).
#
#   scripts/bench/sha1_bench.sh [--rounds N] [--cancels N] [--sweep] [--codec]
#
# Environment:
#   BENCH_FILE    the test file (default /tmp/orvi_sha1_bench_1GiB.bin; made once, then reused)
#   BENCH_SPARSE  a 64 GiB file without data blocks for the cancel rounds (default
#                 /tmp/orvi_sha1_bench_sparse_64GiB.bin; made once with truncate, takes no room)
#   BENCH_BIN     the bench program (default <build>/bin/sha1_file_bench, built when missing)
#   BENCH_UI_BIN  the dialog bench program (default <build>/bin/sha1_progress_bench, likewise)
#   BUILD_DIR     the CMake build folder (default <repo>/build)
#
# Each round runs the four digests one after the other (so they share the machine's state); the
# table shows the best time of the rounds, the throughput (GB = 10^9 bytes), the speed relative to
# openssl (>1 = faster than openssl) and the peak resident set size measured by /usr/bin/time -v.
# The command-line tools are timed as whole processes; the digest behind the dialog is timed inside
# its program, from the call to its return (offscreen platform, the dialog shown). "ours, empty
# file" is the start-up floor of the program (Qt Core, ICU and libcrypto mapped); the digest itself
# uses one fixed read buffer on top of that.
#
# While the dialog digest runs, a 1 ms timer ticks on the user-interface thread and a window asks
# to be repainted every 16 ms: the longest gap between two ticks is the longest stall of the event
# loop, the longest gap between two paints the longest time the window went unpainted (worst of
# the rounds), set against the same figures for a second of idling before each digest (what other
# processes on the machine cost). Then --cancels digests of the sparse file are cancelled through
# "İptal" once the dialog is up; the time from the click to the digest's return is the time to
# stop.
# Exit status 1 when the digests differ, a digest is slower than 0.9 of openssl, the event loop
# stalled for 100 ms or more during the digest (and more than twice as long as when idle), or a
# cancel took 100 ms or more.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$repo/build}
BENCH_FILE=${BENCH_FILE:-/tmp/orvi_sha1_bench_1GiB.bin}
BENCH_BIN=${BENCH_BIN:-$BUILD_DIR/bin/sha1_file_bench}
BENCH_UI_BIN=${BENCH_UI_BIN:-$BUILD_DIR/bin/sha1_progress_bench}
BENCH_SPARSE=${BENCH_SPARSE:-/tmp/orvi_sha1_bench_sparse_64GiB.bin}
size=$((1 << 30))
rounds=3
cancels=20
sweep=0
codec=0

while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --cancels) cancels=$2; shift 2 ;;
    --sweep) sweep=1; shift ;;
    --codec) codec=1; shift ;;
    *) echo "usage: $0 [--rounds N] [--cancels N] [--sweep] [--codec]" >&2; exit 64 ;;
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

# The bench programs.
if [ ! -x "$BENCH_BIN" ] || [ ! -x "$BENCH_UI_BIN" ]; then
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$repo" -B "$BUILD_DIR" >/dev/null
  cmake --build "$BUILD_DIR" --target sha1_file_bench sha1_progress_bench -j"$(nproc)" >/dev/null
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The 1 GiB file of random bytes, made once.
if [ ! -f "$BENCH_FILE" ] || [ "$(stat -c %s "$BENCH_FILE")" != "$size" ]; then
  echo "creating $BENCH_FILE (1 GiB of random bytes)..."
  head -c "$size" /dev/urandom > "$BENCH_FILE.tmp"
  mv "$BENCH_FILE.tmp" "$BENCH_FILE"
fi

# The sparse file for the cancel rounds: 64 GiB that no round could digest in time.
sparse_size=$((64 << 30))
if [ ! -f "$BENCH_SPARSE" ] || [ "$(stat -c %s "$BENCH_SPARSE")" != "$sparse_size" ]; then
  truncate -s "$sparse_size" "$BENCH_SPARSE"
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

# figure NAME KEY: the value of "KEY value" in the last output of NAME
figure() { awk -v k="$2" '$1 == k { print $2 }' "$tmp/$1.out"; }

# run_dialog: one digest behind the dialog; its own time (ns) replaces the process time in
# $tmp/dialog.runs, and its stall figures go to $tmp/dialog.stalls
run_dialog() {
  run dialog "$BENCH_UI_BIN" "$BENCH_FILE"
  local rss
  rss=$(tail -n1 "$tmp/dialog.runs" | cut -d' ' -f2)
  sed -i '$d' "$tmp/dialog.runs"
  awk -v s="$(figure dialog seconds)" -v rss="$rss" 'BEGIN { printf "%.0f %s\n", s * 1e9, rss }' >> "$tmp/dialog.runs"
  echo "$(figure dialog longest_stall_ms) $(figure dialog longest_paint_gap_ms) $(figure dialog timer_ticks) $(figure dialog paints) $(figure dialog dialog_shown) $(figure dialog idle_longest_stall_ms) $(figure dialog idle_longest_paint_gap_ms)" >> "$tmp/dialog.stalls"
}

for ((r = 1; r <= rounds; r++)); do
  echo "round $r/$rounds..."
  run ours "$BENCH_BIN" "$BENCH_FILE"
  run openssl openssl sha1 "$BENCH_FILE"
  run sha1sum sha1sum "$BENCH_FILE"
  run_dialog
done

best_ns() { sort -n "$tmp/$1.runs" | head -n1 | cut -d' ' -f1; }
max_rss() { cut -d' ' -f2 "$tmp/$1.runs" | sort -n | tail -n1; }

openssl_ns=$(best_ns openssl)
echo
echo "SHA-1 of a 1 GiB file in the page cache, best of $rounds rounds ($(nproc) cores, $(openssl version | cut -d' ' -f1-2))"
printf '%-28s %9s %8s %12s %14s\n' "tool" "seconds" "GB/s" "vs openssl" "peak RSS MiB"
for name in ours dialog openssl sha1sum; do
  ns=$(best_ns $name)
  rss=$(max_rss $name)
  label=$name
  [ $name = ours ] && label="ours (FileSHA1Hex)"
  [ $name = dialog ] && label="ours behind the dialog"
  awk -v l="$label" -v ns="$ns" -v o="$openssl_ns" -v rss="$rss" -v sz="$size" 'BEGIN {
    printf "%-28s %9.3f %8.2f %12.2f %14.1f\n", l, ns / 1e9, sz / ns, o / ns, rss / 1024 }'
done
awk -v rss="$(max_rss ours_empty)" 'BEGIN { printf "%-28s %9s %8s %12s %14.1f\n", "ours, empty file", "-", "-", "-", rss / 1024 }'

ok=1
d_ours=$(cat "$tmp/ours.digest"); d_openssl=$(cat "$tmp/openssl.digest"); d_sha1sum=$(cat "$tmp/sha1sum.digest")
d_dialog=$(cat "$tmp/dialog.digest")
echo
if [ -n "$d_ours" ] && [ "$d_ours" = "$d_openssl" ] && [ "$d_ours" = "$d_sha1sum" ] && [ "$d_ours" = "$d_dialog" ]; then
  echo "digests agree: $(tr 'a-f' 'A-F' <<< "$d_ours")"
else
  echo "DIGESTS DIFFER: ours=$d_ours dialog=$d_dialog openssl=$d_openssl sha1sum=$d_sha1sum"
  ok=0
fi
for name in ours dialog; do
  ratio_ok=$(awk -v n="$(best_ns $name)" -v o="$openssl_ns" 'BEGIN { print (o / n >= 0.9) ? 1 : 0 }')
  if [ "$ratio_ok" = 1 ]; then
    echo "goal met: $name >= 0.9 x openssl"
  else
    echo "GOAL MISSED: $name < 0.9 x openssl"
    ok=0
  fi
done

echo
echo "the user-interface thread during the digest behind the dialog (worst of $rounds rounds):"
awk '{ if ($1 > stall) stall = $1; if ($2 > paint) paint = $2; ticks += $3; paints += $4; shown += $5
       if ($6 > istall) istall = $6; if ($7 > ipaint) ipaint = $7 }
     END { printf "  longest event-loop stall %.1f ms, longest time without a paint %.1f ms\n", stall, paint
           printf "  (the same loop idle for a second before each digest: %.1f ms / %.1f ms)\n", istall, ipaint
           printf "  per round on average %d timer ticks (1 ms timer), %d paints (asked every 16 ms); dialog shown in %d of %d rounds\n",
                  ticks / NR, paints / NR, shown, NR }' "$tmp/dialog.stalls"
# A stall counts against the digest when it passes 100 ms and is not the machine's own (twice
# what the idle loop saw in the same rounds).
stall_ok=$(awk '{ if ($1 > m) m = $1; if ($6 > i) i = $6 } END { print (m < 100 || m <= 2 * i) ? 1 : 0 }' "$tmp/dialog.stalls")
if [ "$stall_ok" = 1 ]; then
  echo "goal met: no stall of 100 ms or more that the idle loop did not see as well"
else
  echo "GOAL MISSED: the event loop stalled for 100 ms or more during the digest"
  ok=0
fi

if [ "$cancels" -gt 0 ]; then
  echo
  echo "cancelling through \"İptal\" ($cancels digests of a 64 GiB sparse file, at different moments):"
  "$BENCH_UI_BIN" --cancel "$cancels" "$BENCH_SPARSE" > "$tmp/cancel.out" 2> "$tmp/cancel.err" || { cat "$tmp/cancel.err" >&2; ok=0; }
  median=$(figure cancel cancel_stop_ms_median); worst=$(figure cancel cancel_stop_ms_max)
  echo "  from the click to the digest's return: median ${median:-?} ms, worst ${worst:-?} ms"
  if [ -n "$worst" ] && awk -v w="$worst" 'BEGIN { exit !(w < 100) }'; then
    echo "goal met: every cancel stopped within 100 ms"
  else
    echo "GOAL MISSED: a cancel took 100 ms or more"
    ok=0
  fi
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
