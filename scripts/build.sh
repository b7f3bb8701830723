#!/usr/bin/env bash
# Configures and builds into build/ (Ninja). JOBS limits the parallel compiles
# (default: all cores); TARGETS names the targets to build (default: all).
# SANITIZE=1 builds the same tree with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ instead: with clang (and the
# libFuzzer targets beside the replays) where it is installed, else with gcc.
# ccache is used when installed; paths are hashed relative to the checkout, so
# another clone of the same sources hits the same cache.
# With TIMING_FILE set, the configure and the build each add a line
# "what<TAB>seconds" to it (the CI run prints them at its end).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
source scripts/ccache.sh
source scripts/flavour.sh
timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  [ -z "${TIMING_FILE:-}" ] || printf '%s\t%s\n' "$what" "$((SECONDS - start))" >>"$TIMING_FILE"
}
timed "configure ($build_dir)" cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${flavour[@]}" "${launcher[@]}" "$@" >/dev/null
timed "build ($build_dir)" cmake --build "$build_dir" --parallel "$jobs" ${TARGETS:+--target $TARGETS}
