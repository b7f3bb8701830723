#!/usr/bin/env bash
# Median 3x3, sharpen and emboss of a full-colour picture: our engine (in
# process, all cores) against `gm convert` on the same pixels (median of RUNS
# whole-process runs, the picture read from and written to PPM files in the
# page cache); then the selection smoothing against a plain 3 x 3 majority loop.
# Build: the bench targets of a Release or RelWithDebInfo tree
#   (-DDRAPESMITH_BUILD_BENCH=ON, target bench_EffectsDriver).
# Run: bench/effects_peers.sh [build]   (RUNS=3, SIZE=5000, SMOOTH=10000)
set -euo pipefail
build="${1:-build}"
driver="$build/bench/bench_EffectsDriver"
runs="${RUNS:-3}"
size="${SIZE:-5000}"
smooth="${SMOOTH:-10000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
command -v gm >/dev/null || { echo "gm (graphicsmagick) is missing" >&2; exit 1; }
export RUNS="$runs"
echo "cores: $(nproc), runs: $runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$driver" filters "$size" "$work/in.ppm" >"$work/ours"
cat "$work/ours"
median() {  # gm arguments...
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s.%N)
    gm convert "$work/in.ppm" "$@" "$work/out.ppm"
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'
}
echo
echo "| filter | ours | gm convert | ratio |"
echo "|---|---|---|---|"
for pair in "median:-median 1" "sharpen:-sharpen 0x1" "emboss:-emboss 1"; do
  name=${pair%%:*}
  # shellcheck disable=SC2086
  peer=$(median ${pair#*:})
  ours=$(awk -v n="$name" '$1 == n { print $2 }' "$work/ours")
  printf '| %s | %.3f s | %.3f s | %.2fx |\n' "$name" "$ours" "$peer" "$(awk -v a="$ours" -v b="$peer" 'BEGIN { print a / b }')"
done
echo
"$driver" smooth "$smooth"
