# Sourced by the build scripts: when ccache is installed, sets `launcher` to the
# CMake option that compiles through it (scripts/cached-compile.sh: paths hashed
# relative to the checkout, precompiled headers by checksum), so another clone
# of the same sources hits the same cache.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/cached-compile.sh")
fi
