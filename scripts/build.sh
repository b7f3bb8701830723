#!/usr/bin/env bash
# Configures and builds into build/ (Ninja). JOBS limits the parallel compiles
# (default: all cores); TARGETS names the targets to build (default: all).
# ccache is used when installed; paths are hashed relative to the checkout, so
# another clone of the same sources hits the same cache.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build build --parallel "$jobs" ${TARGETS:+--target $TARGETS}
