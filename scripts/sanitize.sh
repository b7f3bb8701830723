#!/usr/bin/env bash
# Builds the widget-free engine libraries and their tests, and the design
# window's tests, with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs those tests, the fuzz replays among them; any report
# fails the run. JOBS limits the parallel compiles and tests.
# With clang the flags are those of the fuzz build (scripts/fuzz.sh), so the
# two share their compiled objects through ccache; gcc is used without it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
source scripts/ccache.sh
if command -v clang++ >/dev/null 2>&1; then
  flavour=(-DCMAKE_CXX_COMPILER=clang++ -DDRAPESMITH_FUZZ=ON)
else
  flavour=(-DDRAPESMITH_SANITIZE=ON)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flavour[@]}" "${launcher[@]}" "$@" >/dev/null

# The engine tests (programs that link no widget library) and the design
# window's, which every design window of the program goes through.
engine_tests=(test_platform test_foundation_core test_colour_core test_image test_image_window test_files_core test_vector_core
              test_controls_core test_pens_core)
available=$(cmake --build build-asan --target help)
targets=()
for t in "${engine_tests[@]}"; do
  grep -q "^$t:" <<<"$available" && targets+=("$t")
done
# The replays of the readers in those libraries.
fuzz=$(grep -o '^fuzz_replay_[a-z0-9_]*' <<<"$available" |
       grep -v '^fuzz_replay_\(colour_table\|hot_key_file\|layer_block\|region_file\|work_area_library\)$' || true)
# shellcheck disable=SC2206
targets+=($fuzz)
cmake --build build-asan --parallel "$jobs" --target "${targets[@]}" fuzz_corpus

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pattern="^($(IFS='|'; echo "${targets[*]}"))\$"
cd build-asan
ctest --output-on-failure --parallel "$jobs" -R "$pattern"
