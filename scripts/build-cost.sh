#!/usr/bin/env bash
# Measures a cold build: CPU and wall time, compiled units, CPU seconds per
# 1,000 lines of source and tests, and the ten slowest units (from Ninja's log).
#   scripts/build-cost.sh [build-folder]     (default: build-cost/, made anew)
# The build uses no compiler cache, so the figures are those of a fresh machine.
# JOBS limits the parallel compiles (default: all cores); SANITIZE=1 measures
# the sanitizer build the CI run makes (scripts/flavour.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-cost}"
jobs="${JOBS:-$(nproc)}"
source scripts/flavour.sh
rm -rf "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flavour[@]}" >/dev/null
times=$(mktemp)
trap 'rm -f "$times"' EXIT
CCACHE_DISABLE=1 /usr/bin/time -f "%e %U %S" -o "$times" cmake --build "$dir" --parallel "$jobs" >/dev/null
read -r wall user sys < "$times"
lines=$(find src tests -name '*.cpp' -o -name '*.h' | xargs cat | wc -l)
units=$(grep -c '\.o$' <(awk 'NR>1 {print $4}' "$dir/.ninja_log"))
awk -v wall="$wall" -v user="$user" -v sys="$sys" -v lines="$lines" -v units="$units" -v jobs="$jobs" 'BEGIN {
  cpu = user + sys
  printf "cores used      %d\n", jobs
  printf "wall time       %.1f s\n", wall
  printf "CPU time        %.1f s (%.1f user + %.1f system)\n", cpu, user, sys
  printf "compiled units  %d\n", units
  printf "lines           %d (source and tests)\n", lines
  printf "CPU per unit    %.2f s\n", cpu / units
  printf "CPU per 1,000 lines  %.1f s\n", cpu * 1000 / lines
}'
echo "slowest units (wall seconds each):"
awk 'NR>1 {printf "%8.2f  %s\n", ($2-$1)/1000, $4}' "$dir/.ninja_log" | sort -rn | head -10
