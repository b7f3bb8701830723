#!/usr/bin/env bash
# The free transform in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool:
#  1. a rectangle (30, 30) - (110, 90) is selected with the work-area tool
#     (ended then by its palette button) and Ctrl+T lays the frame over it (its cyan outline shows on the screen);
#     the right button's pop-up makes it a move and turns the frame a quarter
#     clockwise, a drag inside the frame carries it 150 right and 20 down
#     (the turned selection shows in it there), and Enter writes it;
#  2. Ctrl+T again on the moved selection; the pop-up makes it a copy, a drag
#     from right of the frame to its left turns it a half, and a drag of the
#     corner now at the bottom right doubles it; Enter writes it.
# The design saved through File > Save As is compared pixel for pixel: the
# source cleared to the background, the quarter-turned pixels at their new
# place, and the half-turned copy twice the size over them.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot free_transform "$1"; }
# A picture only kept for looking at (DRAPESMITH_SCREENSHOT_DIR); the run checks none of it.
keep_shot() { if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then shot "$1"; fi; }
shot opened
read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }
# A left-button drag between two design points, in steps.
design_drag() {  # x0 y0 x1 y1
  design_point "$1" "$2"
  xdotool mousedown 1; sleep 0.3
  for k in 1 2 3 4; do xdotool mousemove --sync $((X + ox + $1 + ($3 - $1) * k / 4)) $((Y + oy + $2 + ($4 - $2) * k / 4)); sleep 0.1; done
  xdotool mouseup 1; sleep 0.8
}
# The pop-up's command at a position in its list (separators not counted).
popup() {  # design-x design-y position
  design_point "$1" "$2"
  xdotool click 3; sleep 1
  for _ in $(seq "$3"); do xdotool key Down; sleep 0.1; done
  xdotool key Return; sleep 0.8
}
# Cyan frame pixels on the screen around a design rectangle's edges.
frame_shown() {  # shot left top right bottom
  python3 - "$work/$1.ppm" "$ox" "$oy" "$2" "$3" "$4" "$5" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy, l, t, r, b = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
cyan = sum(1 for y in range(t - 3, b + 4) for x in range(l - 3, r + 4)
           if (abs(x - l) <= 3 or abs(x - r) <= 3 or abs(y - t) <= 3 or abs(y - b) <= 3) and at(x, y) == (0, 255, 255))
sys.exit(0 if cyan >= 40 else 1)
PY
}

# The selection: two presses of the work-area tool at its corners.
x0=30; y0=30; x1=110; y1=90
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool click 1; sleep 0.5
design_point 70 60
design_point $x1 $y1
xdotool click 1; sleep 1
# Ctrl+T starts the free transform while no tool is current: the work-area
# tool ends with its palette button (sbWindow: 7,5 below the 16-pixel caption).
xdotool mousemove --sync $((X + px + 17)) $((Y + py + 31)); sleep 0.3
xdotool click 1; sleep 1

main_key ctrl+t
sleep 1
shot framed
frame_shown framed 30 30 111 91 || { echo "no frame over the selection"; cat "$work/app.log"; exit 1; }

# Move, then a quarter turn clockwise about the centre (70.5, 60.5): the
# frame stands on (40, 20) - (101, 101).
popup 70 60 2
popup 70 60 7
shot turned
frame_shown turned 40 20 101 101 || { echo "the frame did not turn"; exit 1; }
design_drag 80 72 230 92
shot dragged
frame_shown dragged 190 40 251 121 || { echo "the frame did not follow the drag"; exit 1; }
# The preview: the turned selection's pixels inside the frame at its new place.
python3 - "$work/dragged.ppm" "$ox" "$oy" <<'PY' || { echo "no turned preview in the frame"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
pattern = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
# Design pixel (190 + a, 40 + b) shows selection pixel (30 + b, 30 + 60 - a).
good = sum(1 for a in range(5, 56, 5) for b in range(5, 76, 5) if at(190 + a, 40 + b) == pattern(30 + b, 90 - a))
sys.exit(0 if good >= 150 else 1)
PY
main_key Return
sleep 1
keep_shot moved

# The second transform: a copy of the moved selection, turned a half by a
# drag from right of the frame to its left (opposite about the centre
# (220.5, 80.5)), then twice the size by its corner now at the bottom right.
main_key ctrl+t
sleep 1
popup 220 80 1
design_drag 280 80 161 81
design_drag 251 121 312 202
shot doubled
frame_shown doubled 190 40 312 202 || { echo "the frame did not double"; exit 1; }
main_key Return
sleep 1
keep_shot copied

# The selection is released, so Save As writes the whole design without a question.
main_key ctrl+shift+a
sleep 0.5
copy="$work/transformed.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
background = rows[30][30]
# The move: the 81 x 61 source cleared, its quarter turn clockwise at (190, 40), 61 x 81.
for y in range(30, 91):
    for x in range(30, 111):
        want[(x, y)] = background
for b in range(81):
    for a in range(61):
        want[(190 + a, 40 + b)] = pattern(30 + b, 90 - a)
# The copy: those pixels turned a half and doubled on (190, 40) - (312, 202).
moved = dict(want)
for y in range(40, 202):
    for x in range(190, 312):
        want[(x, y)] = moved[(190 + (311 - x) // 2, 40 + (201 - y) // 2)]
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
PY
echo "a selection moved and turned a quarter with the frame, then copied turned a half and doubled; every pixel of the saved file as expected"
