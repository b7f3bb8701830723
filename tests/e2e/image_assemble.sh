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

shot() { main_shot image_assemble "$1"; }
# A picture only kept for looking at (DRAPESMITH_SCREENSHOT_DIR); the run checks none of it.
keep_shot() { if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then shot "$1"; fi; }
shot opened
read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$X; my=$Y
design_point() { xdotool mousemove --sync $((mx + ox + $1)) $((my + oy + $2)); sleep 0.3; }
design_click() { design_point "$1" "$2"; xdotool click 1; sleep 0.6; }
design_drag() {  # x0 y0 x1 y1
  design_point "$1" "$2"
  xdotool mousedown 1; sleep 0.3
  for k in 1 2 3 4; do xdotool mousemove --sync $((mx + ox + $1 + ($3 - $1) * k / 4)) $((my + oy + $2 + ($4 - $2) * k / 4)); sleep 0.1; done
  xdotool mouseup 1; sleep 0.8
}
select_rectangle() {  # x0 y0 x1 y1: the work-area tool, a press at each corner
  main_key ctrl+w
  sleep 1
  design_click "$1" "$2"
  design_point $((($1 + $3) / 2)) $((($2 + $4) / 2))
  design_click "$3" "$4"
  sleep 0.5
}
# A control of the tool window at its place in the window.
window_click() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; xdotool click 1; sleep 0.8; }

select_rectangle 30 30 110 90
# The work-area tool ends with its palette button (sbWindow: 7,5 below the
# 16-pixel caption); the palette's pop-up on the design then starts the
# image assembly from its last entry.
xdotool mousemove --sync $((mx + px + 17)) $((my + py + 31)); sleep 0.3
xdotool click 1; sleep 1
design_point 150 200
xdotool click 3; sleep 1
xdotool key Up; sleep 0.3
xdotool key Return; sleep 1.5
# The tool window stands right under the palette (78 pixels high), as wide as it.
tx=$((mx + px)); ty=$((my + py + 78))
shot started
python3 - "$work/started.ppm" $((px + 3)) $((py + 78 + 6)) <<'PY' || { echo "the tool window did not open"; cat "$work/app.log"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0 = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * (y * w + x):3 * (y * w + x) + 3])
# The two mode buttons: 200 pixels of buttons, not the workspace's flat grey.
row = [at(x, y0 + 11) for x in range(x0, x0 + 200)]
sys.exit(0 if len(set(row)) > 3 else 1)
PY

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

# Grid Modify: its mode (its work-area button stays pressed, so the tool's
# own rectangle selection is on), a rectangle, the grid, a line, the nodes
# moved, Run.
window_click 150 17
design_click 220 150
design_point 260 185
design_click 299 219
window_click 57 56
design_click 260 180
window_click 84 56
design_drag 260 150 250 150
design_drag 260 220 250 220
keep_shot grid
window_click 160 59
keep_shot warped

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
