#!/usr/bin/env bash
# Builds every test program of the project (engines, windows, tools and the
# fuzz replays of every reader) with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them, the window tests
# under the offscreen platform; any report fails the run. JOBS limits the
# parallel compiles and tests.
# With clang the flags are those of the fuzz build (scripts/fuzz.sh), so the
# two share their compiled objects through ccache; gcc is used without it.
#
# The programs are not listed here: every CTest test that runs a program of
# this build is built and run. A test names its program by its command, or,
# before the program exists, by its own name (drapesmith_test and the fuzz
# replays name the test after the target) or by the <target>_NOT_BUILT
# placeholder that gtest_discover_tests registers until the program is built
# (the in-process end-to-end cases). So a new test program joins by being
# registered: a drapesmith_test of a new library, a new fuzz target, the
# in-process end-to-end program and its cases. A test whose program is still
# missing after the build stops the run, so none is left out unseen. Only
# tests run by a script (the Xvfb runs e2e_*.sh, which start the real program
# under an X server) are left out.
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

# The tests and their programs, as CTest knows them: "name<TAB>program", the
# program empty while it is not built.
test_list() {
  (cd build-asan && ctest --show-only=json-v1) | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    print(test["name"], (test.get("command") or [""])[0], sep="\t")
'
}
# The target that makes a test's program (CMake names a program after its target).
program_target() {
  local name=$1 program=$2
  if [ -n "$program" ]; then basename "$program"; else echo "${name%_NOT_BUILT}"; fi
}
targets=()
scripts=()
while IFS=$'\t' read -r name program; do
  case "$program" in
    *.sh) scripts+=("$name") ;;
    *) targets+=("$(program_target "$name" "$program")") ;;
  esac
done < <(test_list)
[ ${#targets[@]} -gt 0 ] || { echo "sanitize.sh: no test programs found" >&2; exit 1; }
mapfile -t targets < <(printf '%s\n' "${targets[@]}" | sort -u)
cmake --build build-asan --parallel "$jobs" --target "${targets[@]}" fuzz_corpus
# A test whose program is still missing would be left out unseen: stop then.
missing=$(test_list | awk -F '\t' '$2 == "" { print $1 }')
if [ -n "$missing" ]; then
  echo "sanitize.sh: tests whose program was not built: $missing" >&2
  exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd build-asan
echo "sanitize.sh: ${#targets[@]} test programs; left out: ${scripts[*]:-none}"
# Every test but the scripts' (a pattern that matches no name when there are none).
skip="^($(IFS='|'; echo "${scripts[*]:-}"))\$"
ctest --output-on-failure --parallel "$jobs" --repeat after-timeout:2 -E "$skip"
