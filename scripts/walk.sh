#!/usr/bin/env bash
# Soak runs of the gesture walker: scripts/walk.sh N [TOOL...] walks N
# gestures per tool (every tool whose walk is a case when none is named), in
# walks of WALK_LENGTH gestures (50), from fresh seeds (WALK_SEED=<n> starts
# them at n instead, WALK_SEED=case takes the cases' own), JOBS tools at a time (4). Each tool's log goes to
# build/walk-logs/<tool>.log; the summary names each tool's walks, gestures,
# seeds and time, and every failure with the gesture lines to replay it.
# Build first (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:?usage: scripts/walk.sh GESTURES_PER_TOOL [TOOL...]}"
shift
length="${WALK_LENGTH:-50}"
walks=$(( (total + length - 1) / length ))
binary=build/tests/e2e/inprocess/e2e_inprocess
[ -x "$binary" ] || { echo "no $binary: build first (scripts/build.sh)" >&2; exit 2; }
logs=build/walk-logs
mkdir -p "$logs"
if [ $# -gt 0 ]; then
  tools=("$@")
  DRAPESMITH_WALK_TOOLS="$(IFS=,; echo "$*")"
  export DRAPESMITH_WALK_TOOLS
else
  mapfile -t tools < <(QT_QPA_PLATFORM=offscreen "$binary" --gtest_list_tests --gtest_filter='Tools/GestureWalk.*' |
                       sed -n 's/^  [^ ]*\/\([A-Za-z0-9]*\).*/\1/p')
fi
export QT_QPA_PLATFORM=offscreen DRAPESMITH_SOURCE_DIR="$PWD" DRAPESMITH_WALKS="$walks" DRAPESMITH_WALK_GESTURES="$length"
if [ "${WALK_SEED:-}" != case ]; then export DRAPESMITH_WALK_SEED="${WALK_SEED:-fresh}"; fi
run_one() {
  local tool="$1" start end
  start=$(date +%s)
  if "$binary" --gtest_filter="Tools/GestureWalk.*/$tool" >"$logs/$tool.log" 2>&1; then status=held; else status=FAILED; fi
  end=$(date +%s)
  echo "$tool: $status in $((end - start)) s; $(grep -h '^walk .*walks' "$logs/$tool.log" | sed 's/^walk [^:]*: //')"
}
export -f run_one
export binary logs
printf '%s\n' "${tools[@]}" | xargs -P "${JOBS:-4}" -I{} bash -c 'run_one {}' | sort | tee "$logs/summary.txt"
if grep -q FAILED "$logs/summary.txt"; then
  for tool in $(grep FAILED "$logs/summary.txt" | cut -d: -f1); do
    echo "--- $tool"; sed -n '/Failure/,/^)");/p' "$logs/$tool.log"
  done
  exit 1
fi
