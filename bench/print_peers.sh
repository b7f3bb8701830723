#!/usr/bin/env bash
# The page composer against GraphicsMagick writing the same 10,000 x 10,000
# 8-bit pixels as a PDF of the same A4 pages at 300 dpi (2480 x 3508 each):
# wall time (median of RUNS runs) and peak RSS of each.
# Build: cmake -S . -B build -DDRAPESMITH_BUILD_BENCH=ON && cmake --build build --target bench_PrintDriver
# Run: bench/print_peers.sh [build]   (TILE=10000 REPEAT=1: a 10,000-pixel design without repeat)
set -euo pipefail
build="${1:-build}"
driver="$build/bench/bench_PrintDriver"
runs="${RUNS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
"$driver" --raw "$work/sheet.gray" >/dev/null
side=$(( ${TILE:-5000} * ${REPEAT:-2} ))
# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"
measure() {
  local times=() peak=0
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
    read -r t m < "$work/time"
    times+=("$t")
    [ "$m" -gt "$peak" ] && peak=$m
  done
  T=$(median "${times[@]}")
  M=$((peak / 1024))
}
measure "$driver" --pdf "$work/ours.pdf"
ours=$T ours_mem=$M
measure gm convert -size ${side}x${side} -depth 8 "gray:$work/sheet.gray" -crop 2480x3508 +repage -density 300 "$work/peer.pdf"
peer=$T peer_mem=$M
pages_ours=$(pdfinfo "$work/ours.pdf" | awk '/^Pages:/ {print $2}')
pages_peer=$(pdfinfo "$work/peer.pdf" | awk '/^Pages:/ {print $2}')
echo "ours ${ours}s ${ours_mem} MiB ${pages_ours} pages; gm ${peer}s ${peer_mem} MiB ${pages_peer} pages; ratio $(echo "$ours / $peer" | bc -l | cut -c1-5)"
