#!/usr/bin/env bash
# The manual repeat's spreading of a 1,000 x 1,000 unit over a 20,000 x
# 20,000 design (bench_RepeatTilingDriver, the spreading alone, in memory)
# against vips replicate writing the same pixels, 20 x 20 copies of a unit,
# to a vips file in memory (/dev/shm). Each round runs the peer and then ours
# for every kind, so both see the same load. Median wall seconds of RUNS
# rounds: our first preview (into fresh tiles), a later preview (over the
# tiles the first made, which the preview keeps), and the driver's yardstick
# (memset of as much fresh memory as the tiles hold).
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

# peer BANDS: seconds of vips replicate, the process timed whole.
peer() {
  rm -f "$work/out.v"
  local t0 t1
  t0=$(date +%s.%N)
  vips replicate "$work/unit$1.v" "$work/out.v" $((size / unit)) $((size / unit))
  t1=$(date +%s.%N)
  rm -f "$work/out.v"
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

vips gaussnoise "$work/noise.v" "$unit" "$unit" --mean 128 --sigma 40
vips cast "$work/noise.v" "$work/unit1.v" uchar
vips bandjoin "$work/unit1.v $work/unit1.v $work/unit1.v" "$work/unit3.v"

echo "load before: $(uptime | sed 's/.*load average: //'), cores: $(nproc), rounds: $runs"
for ((i = 0; i < runs; i++)); do
  for bits in 8 24; do
    bands=1
    [ "$bits" = 24 ] && bands=3
    echo "peer $bits $(peer "$bands")" >>"$work/times"
    for kind in normal vertical horizontal; do
      "$driver" "$kind" "$bits" "$size" "$unit" |
        sed "s/.*fresh tiles \([0-9.]*\) s, made tiles \([0-9.]*\) s, fresh memset \([0-9.]*\) s.*/$kind $bits \1 \2 \3/" \
          >>"$work/times"
    done
  done
done
echo "load after: $(uptime | sed 's/.*load average: //')"
echo
echo "| kind | bits | ours, first preview | ours, a later preview | fresh memset | vips replicate | ratio first / later |"
echo "|---|---|---|---|---|---|---|"
for bits in 8 24; do
  p=$(awk -v b="$bits" '$1 == "peer" && $2 == b { print $3 }' "$work/times" | median)
  for kind in normal vertical horizontal; do
    col() { awk -v k="$kind" -v b="$bits" -v c="$1" '$1 == k && $2 == b { print $c }' "$work/times" | median; }
    f=$(col 3) m=$(col 4) t=$(col 5)
    printf '| %s | %s | %s s | %s s | %s s | %s s | %s / %s |\n' "$kind" "$bits" "$f" "$m" "$t" "$p" \
      "$(awk -v a="$f" -v b="$p" 'BEGIN { printf "%.2f", a / b }')" "$(awk -v a="$m" -v b="$p" 'BEGIN { printf "%.2f", a / b }')"
  done
done
