#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the engines', the windows',
# the in-process end-to-end cases, the fuzz replays of every reader and the
# runs of the real program under Xvfb. SANITIZE=1 builds and runs them all
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), as the
# CI run does. TEST_JOBS sets how many tests run at once (default: twice the
# cores: most of a window case's time is spent waiting on its event loop, not
# computing; at most 16 unless set). Arguments go to ctest. A whole run (no
# arguments) then runs the cases whose number texts follow the locale
# (tests/comma-locale-cases.txt) once more under a comma decimal separator.
# LEFT_BEHIND_CHECK=1 (the CI run, on a machine of its own) fails the run when
# a test wrote outside the build folder and the run's temporary folder
# (scripts/left-behind.sh), as another account's files would on a shared one.
# Its last words name the cases a test program skipped inside it (as a case
# needing root does for another user), which ctest counts as passed.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
# The run's temporary folder, made for it and removed after it: the programs
# the build runs and every test process (the listing of the tests below too)
# write only there and in the build folder. It is made in memory when there is
# room: every window case copies the program's data into a home of its own and
# each file the program saves is flushed to the disk, a fifth of a case's time
# on a disk. A short name: the windows show these paths (a file manager's
# folder, a library's tree), and the window check measures them as they stand.
# Others may pass through it: run as root, the tests' print spooler runs its
# filters as lp.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge $((4 * 1024 * 1024)) ]; then
  run_tmp=$(mktemp -d /dev/shm/dsXXX)
else
  run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/dsXXX")
fi
trap 'rm -rf "$run_tmp"' EXIT
chmod 0711 "$run_tmp"
export TMPDIR=$run_tmp
setup_start=$SECONDS
bash scripts/setup.sh
[ -z "${TIMING_FILE:-}" ] || printf '%s\t%s\n' "setup" "$((SECONDS - setup_start))" >>"$TIMING_FILE"
bash scripts/build.sh
source scripts/flavour.sh
source scripts/locales.sh
cd "$build_dir"
stamp=$PWD/tests-started
[ "${LEFT_BEHIND_CHECK:-0}" != 1 ] || bash "$checkout/scripts/left-behind.sh" mark "$stamp"
# Every test registered must have its program: one still missing after the
# build would be left out unseen. And every test runs away from the machine's
# print spooler (CUPS_SERVER in its environment, cmake/Drapesmith.cmake): one
# without would print on the user's own printer.
unfit=$(ctest --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if not (test.get("command") or [""])[0]:
        print("not built:", test["name"])
    environment = [p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"]
    if not any(v.startswith("CUPS_SERVER=") for values in environment for v in values):
        print("may reach the machine\x27s print spooler:", test["name"])
')
if [ -n "$unfit" ]; then
  echo "test.sh: $unfit" >&2
  exit 1
fi
test_jobs=${TEST_JOBS:-$(( $(nproc) * 2 ))}
# Under the sanitizers a window case takes a few hundred megabytes.
[ "$test_jobs" -le 16 ] || [ -n "${TEST_JOBS:-}" ] || test_jobs=16
start=$SECONDS
status=0
# The cases the test programs skip inside them, told at the end.
skipped=$run_tmp/skipped-cases
note_skipped() { bash "$checkout/scripts/skipped-cases.sh" Testing/Temporary/LastTest.log >>"$skipped" || true; }
# A test that hangs is run once more (the SANE test device's reader thread can
# deadlock as a frame ends); a test that fails is not.
ctest --output-on-failure --parallel "$test_jobs" --repeat after-timeout:2 "$@" || status=$?
note_skipped
[ -z "${TIMING_FILE:-}" ] || printf '%s\t%s\n' "tests ($build_dir)" "$((SECONDS - start))" >>"$TIMING_FILE"
if [ $# -eq 0 ]; then
  # The same cases under a locale that writes 0,5 for a half (scripts/setup.sh
  # makes it): what a person reads follows it, the files do not.
  comma_locale=de_DE.UTF-8
  start=$SECONDS
  if ! has_locale de_DE; then
    echo "test.sh: the locale $comma_locale is missing (scripts/setup.sh makes it)" >&2
    status=1
  else
    cases=$(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$checkout/tests/comma-locale-cases.txt" | paste -sd'|')
    echo "test.sh: the cases of tests/comma-locale-cases.txt under $comma_locale"
    LANG=$comma_locale LC_ALL=$comma_locale LANGUAGE= \
      ctest --output-on-failure --parallel "$test_jobs" --repeat after-timeout:2 -R "$cases" || status=$?
    note_skipped
  fi
  [ -z "${TIMING_FILE:-}" ] || printf '%s\t%s\n' "tests under $comma_locale ($build_dir)" "$((SECONDS - start))" >>"$TIMING_FILE"
fi
# The figures file of a caller (the CI run's) is written by this run too.
[ "${LEFT_BEHIND_CHECK:-0}" != 1 ] ||
  bash "$checkout/scripts/left-behind.sh" check "$stamp" "$PWD" "$run_tmp" ${TIMING_FILE:+"$TIMING_FILE"} || status=1
if [ -s "$skipped" ]; then
  echo "test.sh: these cases did not run; their test programs skipped them, and ctest counts the programs as passed:"
  awk '!seen[$0]++ { print "  " $0 }' "$skipped"
fi
exit "$status"
