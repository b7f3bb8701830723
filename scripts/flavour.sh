# Sourced by the build and test scripts: the build folder and the CMake options
# of the flavour asked for. SANITIZE=1: AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, with clang where it is installed
# (its warnings are the CI's), else with gcc. The sanitizers alone: the fuzz
# build's coverage instrumentation (scripts/fuzz.sh) made every unit a seventh
# slower to compile and every test slower to run, and the tests run no fuzzer.
# Otherwise the plain build in build/.
build_dir=build
flavour=()
if [ "${SANITIZE:-0}" = 1 ]; then
  build_dir=build-asan
  if command -v clang++ >/dev/null 2>&1; then
    flavour=(-DCMAKE_CXX_COMPILER=clang++ -DDRAPESMITH_SANITIZE=ON -DDRAPESMITH_FUZZ=OFF)
  else
    flavour=(-DDRAPESMITH_SANITIZE=ON)
  fi
  # The benchmark programs are built too and each runs once on a small
  # input (bench/smoke.tsv), so one that no longer builds or aborts fails.
  flavour+=(-DDRAPESMITH_BENCH_SMOKE=ON)
  # Any sanitizer report fails the program that made it.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The runs of the real program under Xvfb wait for it in pauses of their own.
  export DRAPESMITH_E2E_SLOWDOWN=3
fi
