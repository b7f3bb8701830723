#!/usr/bin/env bash
# Builds every program of the project with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test under them
# (the engines', the windows', the in-process end-to-end cases, the fuzz
# replays and the Xvfb runs of the real program); any report fails the run.
# The same as SANITIZE=1 scripts/test.sh; JOBS limits the parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE=1 exec bash scripts/test.sh "$@"
