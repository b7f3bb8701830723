#!/usr/bin/env bash
# scripts/skipped-cases.sh on a log as ctest writes it: a case a test program
# skipped is told with its test and its reason, once though the test ran
# twice (a run cut short is run again); a program that skipped nothing, one
# ctest failed, and an end-to-end case ctest itself counts as skipped are
# not told.
set -euo pipefail
source_dir=${1:?the checkout}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One test's part of the log: $1 its number, $2 its name, $3 its output, $4 its end.
logged() {
  printf '%s/9 Testing: %s\n%s/9 Test: %s\nCommand: "%s"\nOutput:\n%s\n' "$1" "$2" "$1" "$2" "$2" \
    "----------------------------------------------------------"
  printf '%s\n' "$3"
  printf '<end of output>\nTest time =   0.10 sec\n%s\n%s\n\n' "----------------------------------------------------------" "$4"
}
skip() {  # a case, its reason
  printf '[ RUN      ] %s\n/src/tests/Some.cpp:12: Skipped\n%s\n\n[  SKIPPED ] %s (0 ms)\n' "$1" "$2" "$1"
}
passed='[       OK ] Fine.Case (3 ms)'
summary() { printf '[  PASSED  ] 1 test.\n[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] %s\n' "$1"; }
{
  echo "Start testing: Jan 01 12:00 UTC"
  logged 1 test_app_core "$passed
$(skip FileHandOver.AnotherUser "only root can act as another user")
$(summary FileHandOver.AnotherUser)" "Test Passed."
  logged 2 test_platform "$passed" "Test Passed."
  logged 3 test_print "$(skip Print.Broken "no queue")" "Test Failed."
  logged 4 e2e.Case.Skipped "$(skip Case.Skipped "no display")" "Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]"
  logged 5 test_files "$(printf '[ RUN      ] Files.Quiet\n/src/tests/Files.cpp:3: Skipped\n\n[  SKIPPED ] Files.Quiet (0 ms)')" "Test Passed."
  logged 1 test_app_core "$(skip FileHandOver.AnotherUser "only root can act as another user")" "Test Passed."
} >"$work/LastTest.log"

told=$(bash "$source_dir/scripts/skipped-cases.sh" "$work/LastTest.log")
wanted="test_app_core: FileHandOver.AnotherUser: only root can act as another user
test_files: Files.Quiet: no reason given"
if [ "$told" != "$wanted" ]; then
  echo "FAILED: the skipped cases told were:"
  sed 's/^/    /' <<<"$told"
  echo "  wanted:"
  sed 's/^/    /' <<<"$wanted"
  exit 1
fi
echo "ok: the skipped cases of passed programs, each once, with their reasons"
