#!/usr/bin/env bash
# The manual repeat's spreading of a 1,000 x 1,000 unit over a 20,000 x
# 20,000 design (bench_RepeatTilingDriver, the spreading alone, in memory)
# against vips replicate writing the same pixels, 20 x 20 copies of a unit,
# to a vips file in memory (/dev/shm). Median wall seconds of RUNS runs.
# Build: cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAPESMITH_BUILD_BENCH=ON &&
#   cmake --build build-bench --target bench_RepeatTilingDriver
# Run: bench/repeat_peers.sh [build-bench]   (RUNS=3, SIZE=20000, UNIT=1000)
set -euo pipefail

build="${1:-build-bench}"
driver="$build/bench/bench_RepeatTilingDriver"
runs="${RUNS:-3}"
size="${SIZE:-20000}"
unit="${UNIT:-1000}"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
command -v vips >/dev/null || { echo "missing vips (apt-get install libvips-tools)" >&2; exit 1; }
work="$(mktemp -d /dev/shm/repeat-peers.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# ours KIND BITS: the driver's own seconds.
ours() {
  for ((i = 0; i < runs; i++)); do
    "$driver" "$1" "$2" "$size" "$unit" | sed 's/.*: \([0-9.]*\) s$/\1/'
  done | median
}

# peer BANDS: seconds of vips replicate, the process timed whole.
peer() {
  local source="$work/unit$1.v"
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/out.v"
    local t0 t1
    t0=$(date +%s.%N)
    vips replicate "$source" "$work/out.v" $((size / unit)) $((size / unit))
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
  done | median
  rm -f "$work/out.v"
}

vips gaussnoise "$work/noise.v" "$unit" "$unit" --mean 128 --sigma 40
vips cast "$work/noise.v" "$work/unit1.v" uchar
vips bandjoin "$work/unit1.v $work/unit1.v $work/unit1.v" "$work/unit3.v"

echo "load: $(uptime | sed 's/.*load average: //'), cores: $(nproc), runs: $runs"
echo
echo "| kind | bits | ours | vips replicate | ratio |"
echo "|---|---|---|---|---|"
for bits in 8 24; do
  bands=1
  [ "$bits" = 24 ] && bands=3
  p=$(peer "$bands")
  for kind in normal vertical horizontal; do
    o=$(ours "$kind" "$bits")
    printf '| %s | %s | %s s | %s s | %s |\n' "$kind" "$bits" "$o" "$p" "$(awk -v a="$o" -v b="$p" 'BEGIN { printf "%.2f", a / b }')"
  done
done
