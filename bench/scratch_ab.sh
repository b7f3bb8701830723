#!/usr/bin/env bash
# The scratch walk of two source trees side by side in one process (see
# scratch_ab/ScratchAB.cpp): bench/scratch_ab.sh TREE_A TREE_B [strips rounds size angle [B's strips]].
# The rest of the engine comes from this tree's Release build in build-bench/
# (cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAPESMITH_BUILD_BENCH=ON).
# SCRATCH_AB_OUT=DIR keeps the program and its objects in DIR (for a profiler);
# SCRATCH_AB_CXXFLAGS adds compiler flags (-g for a profile by source line).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
a=$(cd "$1" && pwd) b=$(cd "$2" && pwd)
shift 2
build="$here/build-bench"
cmake --build "$build" --target ds_pens_core ds_image ds_foundation ds_platform >/dev/null
out=${SCRATCH_AB_OUT:-$(mktemp -d)}
[ -n "${SCRATCH_AB_OUT:-}" ] || trap 'rm -rf "$out"' EXIT
flags=(-std=c++20 -O3 -DNDEBUG ${SCRATCH_AB_CXXFLAGS:-} $(pkg-config --cflags Qt6Core Qt6Gui))
# Each side's walk under names of its own, so both link into one program.
for side in A B; do
    tree=$a
    [ "$side" = B ] && tree=$b
    for source in ScratchWalk ScratchStrokes ScratchNumberBlock; do
        g++ "${flags[@]}" -fPIC -I"$tree/src" -Dscratch_walk=scratch_walk_$side -DRunScratch=RunScratch_$side \
            -DRunScratchByRows=RunScratchByRows_$side -DScratchGoesByRows=ScratchGoesByRows_$side \
            -DRunScratchByBands=RunScratchByBands_$side -DScratchGoesByBands=ScratchGoesByBands_$side \
            -c "$tree/src/tools/pens/core/$source.cpp" -o "$out/${side}_$source.o"
    done
done
libs=$(find "$build/src" -name 'libds_*.a' ! -name '*pch*' | sort)
g++ "${flags[@]}" -I"$here/src" "$here/bench/scratch_ab/ScratchAB.cpp" "$out"/*.o -Wl,--start-group $libs -Wl,--end-group \
    $(pkg-config --libs Qt6Core Qt6Gui GraphicsMagick++ libdeflate libcurl libzip) -lz -ltiff -lpthread -o "$out/scratch_ab"
"$out/scratch_ab" "$@"
