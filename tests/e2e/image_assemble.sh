#!/usr/bin/env bash
# The image assembly tool in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool, started from the palette's pop-up:
#  1. Range Modify: the rectangle (30, 30) - (110, 90) selected (work-area
#     tool), the tool's work-area button pressed, "Set Points" checked and
#     four points placed: 0 and 2 along the selection's top edge, 1 and 3 on
#     a line going up from (200, 121); Run turns the selection a quarter
#     clockwise onto (139, 40) - (200, 121) and clears its old place;
#  2. Grid Modify: the rectangle (220, 150) - (299, 219) selected with the
#     tool's own selection, the grid
#     laid on it, a click adds the line x = 260, and both its nodes are
#     dragged 10 pixels left; Run squeezes the left cell into 30 columns and
#     stretches the right one over 50.
# The design saved through File > Save As is compared pixel for pixel.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

. "$(dirname "$0")/image_assemble_session.sh"
start_image_assembly 30 30 110 90

# Range Modify: the work-area button, "Set Points", the four points, Run.
window_click 20 56
window_click 50 58
design_click 30 30
design_click 200 40
design_click 110 30
design_click 200 120
keep_shot points
window_click 160 59
keep_shot ranged

# Grid Modify: its work-area button stays pressed, so the tool's own
# rectangle selection is on.
warp_grid

main_key ctrl+shift+a
sleep 0.5
copy="$work/assembled.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
background = rows[30][30]
# Range Modify: the 81 x 61 source cleared, its quarter turn clockwise on (139, 40), 61 x 81.
for y in range(30, 91):
    for x in range(30, 111):
        want[(x, y)] = background
for b in range(81):
    for a in range(61):
        want[(139 + a, 40 + b)] = pattern(30 + b, 90 - a)
# Grid Modify: cell 220..260 into 220..250, cell 260..300 into 250..300, rows as they were.
before = dict(want)
for y in range(150, 220):
    for x in range(220, 300):
        source = 220 + 40 * (x - 220) // 30 if x < 250 else 260 + 40 * (x - 250) // 50
        want[(x, y)] = before[(source, y)]
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
PY
echo "a selection carried a quarter turn by four points and a grid of two cells warped; every pixel of the saved file as expected"
