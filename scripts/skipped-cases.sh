#!/usr/bin/env bash
# The cases a test program skipped (GTEST_SKIP) while ctest counted the
# program as passed, read from ctest's logs (Testing/Temporary/LastTest.log):
# a line each, "<test>: <case>: <why>", once however often the log has it.
# The cases ctest itself counts as skipped (the end-to-end cases, a test
# each) are left to its own summary. scripts/test.sh tells them at its end.
set -euo pipefail
awk '
  function reset() { n = 0; why = ""; wanting = 0 }
  /^[0-9]+\/[0-9]+ Test: / { test = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", test); reset(); next }
  # GoogleTest writes the reason on the lines after "<file>:<line>: Skipped".
  /: Skipped$/ { why = ""; wanting = 1; next }
  wanting && /^\[  SKIPPED \] / { wanting = 0 }
  wanting { if ($0 != "") { why = $0; wanting = 0 }; next }
  # The line closing a case has its time; the summary lists the names again without.
  /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { skipped[++n] = $4 ": " (why == "" ? "no reason given" : why); why = ""; next }
  /^Test Passed\.$/ { for (i = 1; i <= n; ++i) print test ": " skipped[i]; reset() }
' "$@" | awk '!seen[$0]++'
