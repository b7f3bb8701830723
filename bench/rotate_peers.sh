#!/usr/bin/env bash
# Whole-selection quarter and half turns of the move/copy engine (the half
# turn both as the rotation makes it and as the window's half turn does)
# against the peers on the same pixels: our in-process time (lift + placement, the
# driver's op_seconds) and the driver's whole process (making the design in
# memory, the turn, leaving; without the driver's memcpy yardstick, which a
# run of its own times) against the peer's whole run, each the median of
# RUNS runs taken in turn, with the peak RSS of both (/usr/bin/time's maximum
# resident set) and ours over the bytes of the driver's design, (SIZE + 200)².
#
# Bench setup (the peers are for this script only, not for the program):
#   apt-get install -y libvips-tools graphicsmagick
# Build the driver: cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
#   -DDRAPESMITH_BUILD_BENCH=ON && cmake --build build-bench --target bench_MoveCopyDriver
# Run: bench/rotate_peers.sh [build-bench]   (RUNS=3, SIZE=10000, WORK=dir to keep files,
#   CORES=6-14 the cores every run is held to)
set -euo pipefail

build="${1:-build-bench}"
driver="$build/bench/bench_MoveCopyDriver"
runs="${RUNS:-3}"
size="${SIZE:-10000}"
cores="${CORES:-6-14}"
work="${WORK:-$(mktemp -d)}"
mkdir -p "$work"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
for tool in vips gm /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (see the bench setup line)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"

for bits in 8 24; do
  [ -f "$work/sel$bits.v" ] || {
    taskset -c "$cores" "$driver" rotate90 "$size" "$bits" "$work/sel$bits.pnm" >/dev/null
    vips copy "$work/sel$bits.pnm" "$work/sel$bits.v"
  }
done

/usr/bin/time -f "%M" -o "$work/time" "$driver" rotate90 1 24 >/dev/null
echo "size: ${size}², runs: $runs, cores: $cores, load: $(cut -d' ' -f1 /proc/loadavg)," \
  "the driver on a 1² selection: $(($(cat "$work/time") / 1024)) MiB"
echo "| operation | ours (s, MiB) | our whole process (s) | memcpy (s) | peer | peer (s, MiB) | ratio | whole-process ratio | our peak / design |"
echo "|---|---|---|---|---|---|---|---|---|"
# case bits peer-label peer-command...
compare() {
  local op="$1" bits="$2" label="$3"; shift 3
  local ours=() wholes=() peers=() copies=() ourPeak=0 peerPeak=0 t m
  for ((i = 0; i < runs; i++)); do
    taskset -c "$cores" "$driver" "$op" "$size" "$bits" >"$work/out"
    copies+=("$(sed -n 's/.*memcpy_seconds=\([0-9.]*\).*/\1/p' "$work/out")")
    /usr/bin/time -f "%e %M" -o "$work/time" taskset -c "$cores" "$driver" --no-yardstick "$op" "$size" "$bits" >"$work/out"
    ours+=("$(sed -n 's/^op_seconds=\([0-9.]*\).*/\1/p' "$work/out")")
    read -r t m <"$work/time"; wholes+=("$t"); ((m > ourPeak)) && ourPeak=$m
    /usr/bin/time -f "%e %M" -o "$work/time" taskset -c "$cores" "$@" >/dev/null
    read -r t m <"$work/time"; peers+=("$t"); ((m > peerPeak)) && peerPeak=$m
  done
  local a b c
  a=$(median "${ours[@]}") b=$(median "${peers[@]}") c=$(median "${wholes[@]}")
  local design=$(((size + 200) * (size + 200) * bits / 8))
  printf '| %s, %s bits | %s, %s | %s | %s | %s | %s, %s | %s | %s | %s |\n' "$op" "$bits" "$a" $((ourPeak / 1024)) "$c" \
    "$(median "${copies[@]}")" "$label" "$b" $((peerPeak / 1024)) "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$c" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v p="$ourPeak" -v d="$design" 'BEGIN { printf "%.2f", p * 1024 / d }')"
}

for bits in 8 24; do
  compare rotate90 "$bits" "gm convert -rotate 90" gm convert "$work/sel$bits.pnm" -rotate 90 "$work/gm.pnm"
done
for bits in 8 24; do
  compare rotate180 "$bits" "vips rot d180" vips rot "$work/sel$bits.v" "$work/out.v" d180
done
# The window's half turn (both mirrors of the move tool at once).
for bits in 8 24; do
  compare half "$bits" "vips rot d180" vips rot "$work/sel$bits.v" "$work/out.v" d180
done
rm -f "$work/gm.pnm" "$work/out.v"
