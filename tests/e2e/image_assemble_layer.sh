#!/usr/bin/env bash
# The image assembly's Grid Modify on a layer, in the real program under
# Xvfb: the design (design_file_tool makelayered) holds the pattern on its
# background and, on its current second layer, a magenta block over columns
# 230 to 249 of rows 160 to 209, the rest of the layer clear. The grid of
# image_assemble.sh squeezes the left cell (220 to 259, holding the block)
# into 30 columns and stretches the right one over 50. In the design saved
# through File > Save As the layer's coverage has moved with its pixels: the
# squeezed block is painted, what showed clear parts of the layer is clear.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
# Named as the pattern session names its design: the title bar then shows
# no run of colour the palette search could take for the palette.
start_made_session "$app" "$tool" makelayered pattern.tfc
. "$(dirname "$0")/image_assemble_session.sh"
start_image_assembly 30 30 110 90
# The tool's own rectangle selection (its work-area button), then the grid.
window_click 20 56
warp_grid

main_key ctrl+shift+a
sleep 0.5
copy="$work/warped.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 149 150 160 185 209 210 219 220; do echo "$y $("$tool" layerrow "$copy" 1 "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
painted = lambda x, y: 230 <= x < 250 and 160 <= y < 210
bad = []
for line in open(sys.argv[1]).read().splitlines():
    words = line.split()
    y, row = int(words[0]), words[1:]
    for x in range(320):
        source = x
        if 150 <= y < 220 and 220 <= x < 300:
            source = 220 + 40 * (x - 220) // 30 if x < 250 else 260 + 40 * (x - 250) // 50
        want = 'ff00ff' if painted(source, y) else 'clear'
        if row[x] != want:
            bad.append((x, y, row[x], want))
if bad:
    x, y, got, want = bad[0]
    sys.exit(f'{len(bad)} pixels of the layer differ, first ({x}, {y}): {got} for {want}')
PY
echo "a grid of two cells warped on a layer; the saved layer's pixels and coverage moved together"
