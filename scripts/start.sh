#!/usr/bin/env bash
# Sets everything up, builds the program and starts Drapesmith.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only the program: the tests, fuzzers and benchmarks are not needed to use it.
TARGETS=drapesmith bash scripts/build.sh
exec build/src/app/drapesmith "$@"
