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
# this build is built (by the target of the test's name, as drapesmith_test and
# the fuzz replays register them) and run. A new test program joins by being
# registered that way: a drapesmith_test of a new library, a new fuzz target,
# an in-process end-to-end program added as add_test(NAME x COMMAND x). A test
# whose program has another name stops the run, so none is left out unseen.
# Only tests run by a script (the Xvfb runs e2e_*.sh, which start the real
# program under an X server) are left out.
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

# The tests and their programs, as CTest knows them: the command of a test
# whose program is not built yet is empty, a script's is the script.
test_list() {
  (cd build-asan && ctest --show-only=json-v1) | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    program = (test.get("command") or [""])[0]
    print(test["name"], program or "-")
'
}
# Every test that is not a script is built by the target of its name (as
# drapesmith_test and the fuzz replays make them).
names=()
while read -r name program; do
  case "$program" in *.sh) continue ;; esac
  names+=("$name")
done < <(test_list)
[ ${#names[@]} -gt 0 ] || { echo "sanitize.sh: no test programs found" >&2; exit 1; }
cmake --build build-asan --parallel "$jobs" --target "${names[@]}" fuzz_corpus
# A test whose program has another name would be left out unseen: stop then.
missing=$(test_list | awk '$2 == "-" { print $1 }')
if [ -n "$missing" ]; then
  echo "sanitize.sh: tests whose program is not a target of their name: $missing" >&2
  exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
pattern="^($(IFS='|'; echo "${names[*]}"))\$"
cd build-asan
echo "sanitize.sh: ${#names[@]} test programs"
ctest --output-on-failure --parallel "$jobs" --repeat after-timeout:2 -R "$pattern"
