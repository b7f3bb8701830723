#!/usr/bin/env bash
# Median 3x3, sharpen, average 3x3 and emboss of a full-colour picture: our
# engine (in process, all cores, the driver's median of RUNS runs) against the
# peers on the same pixels: `gm convert` and `vips` (conv with the same 3 x 3
# kernel, rank for the median), each the median of RUNS whole-process runs
# taken in turn with ours, the picture read from and written to files in the
# page cache (PPM for gm, the native format for vips). Then the selection
# smoothing against a plain 3 x 3 majority loop. Sharpen and average also as
# the window runs them (read out of a 24-bit design and written back) against
# the same vips runs. With CORES set (a taskset list, 12,13 say) every run of
# ours and of the peers is held to those cores.
# Bench setup (the peers are for this script only, not for the program):
#   apt-get install -y libvips-tools graphicsmagick
# Build: the bench targets of a Release or RelWithDebInfo tree
#   (-DDRAPESMITH_BUILD_BENCH=ON, target bench_EffectsDriver).
# Run: bench/effects_peers.sh [build]   (RUNS=3, SIZE=5000, SMOOTH=10000, CORES)
set -euo pipefail
build="${1:-build}"
driver="$build/bench/bench_EffectsDriver"
runs="${RUNS:-3}"
size="${SIZE:-5000}"
smooth="${SMOOTH:-10000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
for tool in gm vips; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (see the bench setup line)" >&2; exit 1; }
done
pin=()
[ -z "${CORES:-}" ] || pin=(taskset -c "$CORES")
echo "cores: ${CORES:-all $(nproc)}, runs: $runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
RUNS=1 "$driver" filters "$size" "$work/in.ppm" >/dev/null
vips copy "$work/in.ppm" "$work/in.v"
# The kernels as our filters weigh them: sharpen 100 % is 17/9 at the centre
# and -1/9 around it; the average is the plain mean.
printf '3 3 9 0\n-1 -1 -1\n-1 17 -1\n-1 -1 -1\n' >"$work/sharpen.mat"
printf '3 3 9 0\n1 1 1\n1 1 1\n1 1 1\n' >"$work/average.mat"
# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"
declare -A ours gm vips
for ((i = 0; i < runs; i++)); do
  RUNS=1 "${pin[@]}" "$driver" filters "$size" "$work/in.ppm" >"$work/ours"
  while read -r name t _; do ours[$name]+=" $t"; done <"$work/ours"
  gm[median]+=" $(seconds "${pin[@]}" gm convert "$work/in.ppm" -median 1 "$work/out.ppm")"
  gm[sharpen]+=" $(seconds "${pin[@]}" gm convert "$work/in.ppm" -sharpen 0x1 "$work/out.ppm")"
  gm[emboss]+=" $(seconds "${pin[@]}" gm convert "$work/in.ppm" -emboss 1 "$work/out.ppm")"
  vips[median]+=" $(seconds "${pin[@]}" vips rank "$work/in.v" "$work/out.v" 3 3 4)"
  vips[sharpen]+=" $(seconds "${pin[@]}" vips conv "$work/in.v" "$work/out.v" "$work/sharpen.mat" --precision integer)"
  vips[average]+=" $(seconds "${pin[@]}" vips conv "$work/in.v" "$work/out.v" "$work/average.mat" --precision integer)"
done
vips[window-sharpen]=${vips[sharpen]} vips[window-average]=${vips[average]}
ratio() { [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }' || echo "-"; }
echo
echo "| filter | ours | gm convert | ratio | vips | ratio |"
echo "|---|---|---|---|---|---|"
for name in median sharpen average emboss window-sharpen window-average; do
  # shellcheck disable=SC2086
  a=$(median ${ours[$name]}) g=$( [ -n "${gm[$name]:-}" ] && median ${gm[$name]} || true)
  # shellcheck disable=SC2086
  v=$( [ -n "${vips[$name]:-}" ] && median ${vips[$name]} || true)
  printf '| %s | %.3f s | %s | %s | %s | %s |\n' "$name" "$a" "${g:--}" "$(ratio "$a" "$g")" "${v:--}" "$(ratio "$a" "$v")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
"$driver" smooth "$smooth"
