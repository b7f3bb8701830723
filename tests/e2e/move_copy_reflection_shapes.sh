#!/usr/bin/env bash
# Free rotation and the bend of the move and copy tool while the design shows
# a mirror reflection, in the real program under Xvfb: the reflection tool run
# with its default choice (vertical axis, working part on the right) on the
# full-colour pattern, the rectangle (200, 30)-(260, 80) selected in the
# working part and the move and copy tool started with its key, copying (F1):
#  1. key 5 chooses free rotation; the pointer level with the selection's
#     centre on its left shows 90 degrees, a press turns it and a click places
#     the turned copy centred on (285, 120);
#  2. key 7 chooses the bend (a fan): the pointer 10 below the centre arches
#     it, a press fixes the bend and a click places the fan centred on
#     (240, 180).
# The design saved through File > Save As holds both copies once, at their
# places in the working part, the turned one pixel for pixel as the selection
# turned a quarter counter-clockwise, the fan as its geometry gives it; every
# other pixel as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=move_copy_reflection_shapes
. "$(dirname "$0")/reflection_tool.sh"

start_tool 285AC8 6
press 0
shot running
check mirrored running "$ox" "$oy" || { echo "the design window does not show the reflection"; cat "$work/app.log"; exit 1; }

design_point() { xdotool mousemove --sync $((ox + $1)) $((oy + $2)); sleep 0.3; }
# The selection (200, 30)-(260, 80), both corners included: 61 x 51, centre (230, 55).
main_key ctrl+w
sleep 1
design_point 200 30
xdotool click 1; sleep 0.5
design_point 230 60
design_point 260 80
xdotool click 1; sleep 1
main_key ctrl+m
sleep 1
main_key F1

# 1. The pointer (190, 56) hangs a 61 x 51 image by its centre at (189, 55):
# straight left of the selection's centre, 90 degrees.
main_key 5
sleep 0.5
# One move: a preview shown on the way would centre the next one by the turned image.
design_point 190 56
sleep 1
shot turning
xdotool click 1; sleep 1
design_point 280 115
design_point 285 120
sleep 0.5
xdotool click 1; sleep 1
shot turned

# 2. The fan: one move 10 below the centre, a press, a click at (240, 180).
main_key 7
sleep 0.5
design_point 230 65
sleep 1
shot bending
xdotool click 1; sleep 1
design_point 235 175
design_point 240 180
sleep 0.5
xdotool click 1; sleep 1
shot bent

main_key ctrl+m
sleep 0.5
main_key ctrl+shift+a
sleep 0.5
copy="$work/reflected.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
from bent_copies import fan, pattern
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
hexed = lambda c: '%02x%02x%02x' % c
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
L, T, R, B = 200, 30, 261, 81
w, h = R - L, B - T
# 1. Turned a quarter counter-clockwise: a (h + 1) x (w + 1) image with an
# empty first row and last column, centred on (285, 120).
cx, cy = int(285 - (h + 1) * 0.5), int(120 - (w + 1) * 0.5)
for b in range(h):
    for a in range(w):
        want[(cx + b, cy + w - a)] = pattern(L + a, T + b)
# 2. The fan, centred on (240, 180).
fanned = fan(L, T, R, B, 10, (240, 180))
want.update(fanned)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != hexed(want[(x, y)])]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {hexed(want[(x, y)])}')
print(f'the turned copy at ({cx}, {cy}) and the fan ({len(fanned)} pixels) centred on (240, 180) in the working part; '
      'every other pixel as it was')
PY
echo "a selection turned and bent with the mouse while the design shows a reflection; the saved file holds both copies once"
