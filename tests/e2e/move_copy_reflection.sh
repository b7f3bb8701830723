#!/usr/bin/env bash
# The move and copy tool while the design shows a mirror reflection, in the
# real program under Xvfb: the reflection tool run with its default choice
# (vertical axis, working part on the right) on the full-colour pattern, a
# rectangle selected in the working part, the move and copy tool started with
# its key, copying: the floating image follows the pointer in the working
# part and a click places it; the mirror half shows the copy mirrored across
# the axis, and the design saved through File > Save As holds the copy once,
# at its place in the working part, every other pixel as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=move_copy_reflection
. "$(dirname "$0")/reflection_tool.sh"

start_tool 285AC8 6
press 0
shot running
check mirrored running "$ox" "$oy" || { echo "the design window does not show the reflection"; cat "$work/app.log"; exit 1; }

design_point() { xdotool mousemove --sync $((ox + $1)) $((oy + $2)); sleep 0.3; }
# The selection (200, 30)-(260, 80), both corners included: 61 x 51.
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
design_point 240 150
design_point 250 160
sleep 0.5
xdotool click 1; sleep 1
# Away from the design, so the screen shows it without the floating image.
xdotool mousemove $((mx + 5)) $((my + mh - 5)); sleep 1
shot placed
python3 - "$work/placed.ppm" "$ox" "$oy" <<'PY' || { echo "the mirror half does not show the copy"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
design = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
# The copy (centred on the pointer: its top left at (219, 134)) and its mirror across x = 160.
bad = [(x, y) for x in range(221, 278, 5) for y in range(136, 183, 5)
       if at(x, y) != design(x - 19, y - 104) or at(319 - x, y) != design(x - 19, y - 104)]
sys.exit(f'{len(bad)} sampled pixels wrong, first {bad[0]}' if bad else 0)
PY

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
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
for y in range(51):
    for x in range(61):
        want[(219 + x, 134 + y)] = pattern(200 + x, 30 + y)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
print('the copy is at (219, 134) in the working part; every other pixel as it was')
PY
echo "a selection copied with the mouse while the design shows a reflection; the mirror half shows it, the saved file holds it once"
