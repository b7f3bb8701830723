#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on every library) into build-fuzz/ and runs each
# for MINUTES minutes on JOBS processes, one target after another:
#   scripts/fuzz.sh [MINUTES] [target...]      (default: 10 minutes, every target)
# FUZZ_SECONDS overrides the time of each; FUZZ_SKIP_BUILD=1 runs what is built.
# A round-trip target (round_trip_*) runs every writer and reader of vector
# objects on each input, far fewer inputs a second than a reader's target:
# it runs ROUND_TRIP_FACTOR (default 4) times as long.
# Each starts from the seeds our writers make and the saved findings; what it
# learns stays in build-fuzz/corpus/<target>. Anything it finds is written to
# build-fuzz/findings/<target>/: mend the reader, then keep the input in
# tests/fuzz/findings/<target>/ so the replay test runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
shift || true
jobs="${JOBS:-3}"
source scripts/ccache.sh
if [ -z "${FUZZ_SKIP_BUILD:-}" ]; then
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDRAPESMITH_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_targets fuzz_corpus
fi
seconds="${FUZZ_SECONDS:-$((minutes * 60))}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find build-fuzz/tests/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' -printf '%f\n' |
                         grep -v '^fuzz_replay_\|^fuzz_seeds$' | sed 's/^fuzz_//' | sort)
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
status=0
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds=("build-fuzz/fuzz-corpus/$t")
  [ -d "tests/fuzz/findings/$t" ] && seeds+=("tests/fuzz/findings/$t")
  log="build-fuzz/fuzz-$t.log"
  # Inputs of up to 32 KB; a work-area library with one item (two 80 x 100
  # pictures) and an old single-file motif library with one motif are larger.
  max_len=32768
  case "$t" in work_area_library | motif_library) max_len=131072 ;; esac
  target_seconds=$seconds
  case "$t" in round_trip_*) target_seconds=$((seconds * ${ROUND_TRIP_FACTOR:-4})) ;; esac
  echo "== $t: $target_seconds s on $jobs processes (log $log)"
  # A finding: a crash, a leak, undefined behaviour, one allocation over
  # 256 MB, more than 2 GB in all or more than 3 s for one input.
  "build-fuzz/tests/fuzz/fuzz_$t" "$corpus" "${seeds[@]}" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$target_seconds" -timeout=3 -malloc_limit_mb=256 -rss_limit_mb=2048 \
    -max_len="$max_len" -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || true
  # The last progress line: runs, coverage, corpus, speed and what it found.
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  found=$(find "$findings" -type f | wc -l)
  echo "   ${last:-no progress line (see the log)}; $found findings kept"
  [ "$found" -eq 0 ] || status=1
done
exit $status
