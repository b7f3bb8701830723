# Sourced by the build scripts: sets `launcher` to the CMake options that
# compile through ccache when it is installed (scripts/cached-compile.sh: paths
# hashed relative to the checkout, precompiled headers by checksum), so another
# clone of the same sources hits the same cache.
# WARNINGS_FAIL=1 (the CI run) makes every compiler warning fail the build.
# Through ccache the launcher checks what the compiler printed, so the command
# the cache hashes stays the same as in everybody's own builds and the CI build
# hits their cache; without ccache the compiler gets -Werror.
launcher=()
strict=OFF
[ "${WARNINGS_FAIL:-0}" = 1 ] && strict=ON
if command -v ccache >/dev/null 2>&1; then
  compile="$PWD/scripts/cached-compile.sh"
  [ "$strict" = ON ] && compile="$compile;--warnings-fail"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$compile" -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF)
else
  launcher=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$strict")
fi
