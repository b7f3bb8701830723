#!/usr/bin/env bash
# Every tool's daily walk on each day from FIRST to LAST (the walks' day
# numbers, as DRAPESMITH_WALK_DAY takes them: days since 1 January 2026, so
# 365 is 1 January 2027), one process a day, JOBS days at a time (4):
#   scripts/walk-days.sh FIRST LAST
# A case must hold on every day: this runs the days CI will meet. Each day's
# log goes to build/walk-days/<day>.log; the summary names every failing day.
# Build first (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
first="${1:?usage: scripts/walk-days.sh FIRST LAST}"
last="${2:?usage: scripts/walk-days.sh FIRST LAST}"
binary=build/tests/e2e/inprocess/e2e_inprocess
[ -x "$binary" ] || { echo "no $binary: build first (scripts/build.sh)" >&2; exit 2; }
logs=build/walk-days
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen DRAPESMITH_SOURCE_DIR="$PWD" binary logs
run_day() {
  if DRAPESMITH_WALK_DAY="$1" "$binary" --gtest_filter='Tools/GestureWalk.*' >"$logs/$1.log" 2>&1; then
    echo "$1 held"
  else
    echo "$1 FAILED"
  fi
}
export -f run_day
seq "$first" "$last" | xargs -P "${JOBS:-4}" -I{} bash -c 'run_day {}' | sort -n | tee "$logs/summary.txt"
held=$(grep -c held "$logs/summary.txt" || true)
tools=$("$binary" --gtest_list_tests --gtest_filter='Tools/GestureWalk.*' 2>/dev/null | grep -c '^  ')
echo "$held of $((last - first + 1)) days held, $tools tools a day"
! grep -q FAILED "$logs/summary.txt"
