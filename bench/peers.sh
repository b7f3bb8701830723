#!/usr/bin/env bash
# Whole operations on generated designs, our driver against peer tools on the
# same pixels: wall time (median of RUNS whole-process runs) and peak RSS.
#
# Bench setup (the peers are for this script only, not for the program):
#   apt-get install -y --no-install-recommends libvips-tools libtiff-tools graphicsmagick
# Build the driver: cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
#   -DDRAPESMITH_BUILD_BENCH=ON && cmake --build build-bench --target bench_DesignDriver
# Run: bench/peers.sh [build-bench]   (RUNS=5, SIZE=10000, BIG=20000, WORK=dir to keep files,
#   ROWS="1 4" to run only those of the numbered cases below; all by default;
#   CORES=12,13 holds every timed run of ours and of the peers to those cores)
set -euo pipefail

build="${1:-build-bench}"
driver="$build/bench/bench_DesignDriver"
runs="${RUNS:-5}"
size="${SIZE:-10000}"
big="${BIG:-20000}"
work="${WORK:-$(mktemp -d)}"
rows=" ${ROWS:-1 2 3 4 5 6 7} "
want() { [[ "$rows" == *" $1 "* ]]; }
pin=()
[ -z "${CORES:-}" ] || pin=(taskset -c "$CORES")
mkdir -p "$work"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
tools=(vips gm /usr/bin/time)
want 6 && tools+=(tiffcp)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "missing $tool (see the bench setup line)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

# shellcheck source=bench/timing.sh
source "$(dirname "$0")/timing.sh"

# measure NAME CMD... : sets T (median seconds), M (largest peak RSS, MiB), O (last output).
# BEFORE_RUN (a function name, optional) runs before each timed run, untimed;
# an argument @INK@ of CMD is replaced by the INK it sets.
measure() {
  local name="$1"; shift
  local times=() peak=0
  for ((i = 0; i < runs; i++)); do
    [ -n "${BEFORE_RUN:-}" ] && "$BEFORE_RUN"
    local cmd=("${@//@INK@/${INK:-}}")
    /usr/bin/time -f "%e %M" -o "$work/time" "${pin[@]}" "${cmd[@]}" >"$work/out" 2>&1 || { cat "$work/out" >&2; echo "$name failed" >&2; exit 1; }
    read -r t m <"$work/time"
    times+=("$t")
    ((m > peak)) && peak=$m
  done
  T=$(median "${times[@]}")
  M=$((peak / 1024))
  O=$(cat "$work/out")
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '| %s | %s s, %s MiB | %s | %s s, %s MiB | %sx time, %sx memory |\n' "$@"; }

echo "cores: ${CORES:-all $(nproc)}, runs: $runs, work: $work, load: $(cut -d' ' -f1 /proc/loadavg)"
echo
echo "| operation | ours | peer | peer figure | ratio |"
echo "|---|---|---|---|---|"

# 1-3. Open + save of designs, against an LZW TIFF of the same pixels.
roundtrip() {  # label w h bits kind
  local label="$1" w="$2" h="$3" bits="$4" kind="$5" ext=ppm
  [ "$bits" = 8 ] && ext=pgm
  local stem="$work/${kind}${bits}_${w}"
  if [ ! -f "$stem.tex" ]; then
    "$driver" design "$w" "$h" "$bits" "$kind" "$stem.tex" "$stem.$ext" >"$work/out"
    vips copy "$stem.$ext" "$stem.tif[compression=lzw]"
    rm -f "$stem.$ext"
  fi
  # Ours and the peer in turn, RUNS rounds; the medians and the largest peaks.
  local ours=() peers=() om=0 pm=0 rounds=$runs
  for ((r = 0; r < rounds; r++)); do
    runs=1 measure ours "$driver" resave "$stem.tex" "$stem.out.tex"; ours+=("$T"); ((M > om)) && om=$M
    runs=1 measure peer vips copy "$stem.tif" "$stem.out.tif[compression=lzw]"; peers+=("$T"); ((M > pm)) && pm=$M
  done
  local ot pt
  ot=$(median "${ours[@]}") pt=$(median "${peers[@]}")
  row "open + save $label" "$ot" "$om" '`vips copy` LZW TIFF' "$pt" "$pm" "$(ratio "$ot" "$pt")" "$(ratio "$om" "$pm")"
}
want 1 && roundtrip "${size}² 8-bit flat design" "$size" "$size" 8 flat
want 2 && roundtrip "${size}² 24-bit photo-like" "$size" "$size" 24 photo
# 3. The large design is opened and saved within a 256 MB tile budget.
want 3 && TILE_BUDGET_MB=256 roundtrip "${big}² 24-bit design, tile budget 256 MB" "$big" "$big" 24 flat

# 4. Save of a new design against the same design's save after an open (in
# process), each the median of RUNS runs, a new design's save then an open's.
if want 4; then
  news=() afters=()
  for ((i = 0; i < runs; i++)); do
    news+=("$("$driver" design "$size" "$size" 8 flat "$work/new.tex" | sed -n 's/^op_seconds=\([0-9.]*\).*/\1/p')")
    afters+=("$("$driver" resave "$work/new.tex" "$work/new2.tex" | sed -n 's/.*save \([0-9.]*\),.*/\1/p')")
  done
  new=$(median "${news[@]}") after=$(median "${afters[@]}")
  printf '| save of a new %s² 8-bit design (in process) | %s s | the same after an open | %s s | %sx time |\n' \
    "$size" "$new" "$after" "$(ratio "$new" "$after")"
fi

# 5. Seed fill of the region around 5 x 5 islands, and its growth per 4x pixels.
if want 5; then
  fillpgm="$work/fill_${size}.pgm"
  "$driver" fill "$size" "$fillpgm" >"$work/out"
  measure ours "$driver" fill "$size"; ot=$T; om=$M; inproc=$(echo "$O" | sed -n 's/^op_seconds=\([0-9.]*\).*/\1/p')
  vips copy "$fillpgm" "$work/fill.v"
  # vips paints into the file: each run floods the seed's region with a colour
  # it does not hold yet, so every run fills the whole region again.
  flood_ink() { local seed; seed=$(vips getpoint "$work/fill.v" 0 0 | awk '{print int($1)}'); INK=$((seed == 3 ? 4 : 3)); }
  BEFORE_RUN=flood_ink measure peer vips draw_flood "$work/fill.v" @INK@ 0 0 --equal
  row "seed fill ${size}² among islands (in process ${inproc} s)" "$ot" "$om" '`vips draw_flood --equal`' "$T" "$M" "$(ratio "$ot" "$T")" "$(ratio "$om" "$M")"
  growth=""
  for n in $((size / 4)) $((size / 2)) "$size"; do
    ns=$("$driver" fill "$n" | sed -n 's/.*, \([0-9.]*\) ns per pixel.*/\1/p')
    growth="$growth ${n}²: ${ns} ns/pixel;"
  done
  echo "| seed fill cost per pixel |$growth | | | |"
fi

# 6. LZW decoding of a design-like stream against libtiff decoding an LZW TIFF.
if want 6; then
  lzwn=8660  # 75 MB of pixels
  "$driver" lzw-make "$lzwn" "$work/s.lzw" "$work/s.pgm" >"$work/out"
  vips copy "$work/s.pgm" "$work/s.tif[compression=lzw]"
  bytes=$((lzwn * lzwn))
  measure ours "$driver" lzw "$work/s.lzw" "$bytes"; ot=$T; om=$M
  measure peer tiffcp -c none "$work/s.tif" "$work/s.out.tif"
  printf '| LZW decode of %s MB (whole process) | %s s, %s MiB | `tiffcp -c none` | %s s, %s MiB | %sx throughput |\n' \
    "$((bytes / 1000000))" "$ot" "$om" "$T" "$M" "$(ratio "$T" "$ot")"
fi

# 7. Reduction of a 5,000² photograph-like picture to 16 and to 256 colours.
if want 7; then
  half=$((size / 2))
  if [ ! -f "$work/photo_half.tex" ]; then
    "$driver" design "$half" "$half" 24 photo "$work/photo_half.tex" "$work/photo_half.ppm" >"$work/out"
  fi
  for colours in 16 256; do
    measure ours "$driver" reduce "$work/photo_half.tex" "$colours" "$work/ours$colours.ppm"; ot=$T; om=$M
    inproc=$(echo "$O" | sed -n 's/^op_seconds=\([0-9.]*\).*/\1/p')
    measure peer gm convert "$work/photo_half.ppm" -colors "$colours" "$work/gm$colours.ppm"
    oq=$("$driver" compare "$work/photo_half.ppm" "$work/ours$colours.ppm")
    pq=$("$driver" compare "$work/photo_half.ppm" "$work/gm$colours.ppm")
    row "${half}² photo to $colours colours (ours: $oq, reduction ${inproc} s)" "$ot" "$om" "\`gm -colors $colours\` ($pq)" "$T" "$M" "$(ratio "$ot" "$T")" "$(ratio "$om" "$M")"
  done
fi
