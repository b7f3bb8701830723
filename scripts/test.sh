#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
# A test that hangs is run once more (the SANE test device's reader thread can
# deadlock as a frame ends); a test that fails is not.
ctest --output-on-failure --parallel "$(nproc)" --repeat after-timeout:2 "$@"
