#!/usr/bin/env bash
# The reproportion's rectangle function on a selection of SIZE² (5,000²; the whole
# apply: window read, scaling, clearing, laying in; bench_ReproBench, in
# process) against `vips resize` of the same pixels at the same scale and
# kernel (nearest pixel at 8 bits, linear at 24), whole process from and to
# the native format in the page cache. RUNS rounds, ours and the peer in turn;
# the medians.
# Bench setup (the peer is for this script only): apt-get install -y libvips-tools
# Run: bench/repro_peers.sh [build]   (RUNS=3, SIZE=5000 the selection's side,
#   CORES=12,13 holds every run of ours and of the peer to those cores,
#   ONLY=Half24Linear keeps the cases whose benchmark name holds it)
set -euo pipefail
build="${1:-build}"
bench="$build/bench/bench_ReproBench"
runs="${RUNS:-3}"
export REPRO_SIDE="${SIZE:-5000}"
pin=()
[ -z "${CORES:-}" ] || pin=(taskset -c "$CORES")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$bench" ] || { echo "no benchmark at $bench" >&2; exit 1; }
command -v vips >/dev/null || { echo "vips is missing (see the bench setup line)" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
for bits in 8 24; do
  "$bench" picture "$bits" "$work/in$bits.pnm"
  vips copy "$work/in$bits.pnm" "$work/in$bits.v"
done
echo "side: $REPRO_SIDE, cores: ${CORES:-all $(nproc)}, runs: $runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"
# case benchmark bits scale kernel
cases=("137 %, nearest, 8 bits:BM_RectReproWhole8Nearest:8:1.37:nearest"
       "137 %, linear, 24 bits:BM_RectReproWhole24Linear:24:1.37:linear"
       "50 %, nearest, 8 bits:BM_RectReproHalf8Nearest:8:0.5:nearest"
       "50 %, linear, 24 bits:BM_RectReproHalf24Linear:24:0.5:linear")
if [ -n "${ONLY:-}" ]; then
  kept=()
  for c in "${cases[@]}"; do [[ "$c" == *"$ONLY"* ]] && kept+=("$c"); done
  cases=("${kept[@]}")
fi
declare -A ours peer
for ((i = 0; i < runs; i++)); do
  "${pin[@]}" "$bench" --benchmark_filter="RectRepro${ONLY:-(Whole|Half)}" --benchmark_format=json >"$work/ours.json" 2>/dev/null
  for c in "${cases[@]}"; do
    IFS=: read -r label name bits scale kernel <<<"$c"
    ours[$label]+=" $(python3 -c 'import json,sys
d=json.load(open(sys.argv[1]))
print([b["real_time"] / 1e3 for b in d["benchmarks"] if b["name"].startswith(sys.argv[2] + "/")][0])' "$work/ours.json" "$name")"
    peer[$label]+=" $(seconds "${pin[@]}" vips resize "$work/in$bits.v" "$work/out.v" "$scale" --kernel "$kernel")"
  done
done
echo "| reproportion of ${REPRO_SIDE}² | ours (s) | vips resize (s) | ratio |"
echo "|---|---|---|---|"
for c in "${cases[@]}"; do
  label=${c%%:*}
  # shellcheck disable=SC2086
  a=$(median ${ours[$label]}) b=$(median ${peer[$label]})
  printf '| %s | %.3f | %.3f | %s |\n' "$label" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
