#!/usr/bin/env bash
# The move and copy tool's keyboard cross line in the real program under
# Xvfb: a rectangle of the pattern design selected, the design window's Cross
# Line button down, the tool started with its key; before the pointer moves
# over the design, number-pad 6 steps the floating image from the selection's
# centre, and each step draws an inverted cross line through the keyboard
# point and takes the previous one away.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot move_copy_cross "$1"; }
# A busy machine may show the design a while after the window.
ox=""
for _ in $(seq 20); do
  shot opened
  gm convert "$work/opened.ppm" "$work/opened.png"
  read -r ox oy < <(find_pattern_origin opened) && break
  sleep 0.5
done
[ -n "$ox" ] || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection (30, 30)-(110, 90), both corners included: 81 x 61; its centre point (71, 61).
main_key ctrl+w
sleep 1
design_point 30 30
xdotool click 1; sleep 0.5
design_point 70 60
design_point 110 90
xdotool click 1; sleep 1
# The Cross Line button ("x") in the design window's button column, right of the design.
xdotool mousemove --sync $((X + ox + 334)) $((Y + oy + 181)) click 1; sleep 1
main_key ctrl+m
sleep 1
main_key KP_6
main_key KP_6
sleep 0.5
shot keyed
python3 - "$work/keyed.ppm" "$ox" "$oy" <<'PY' || { echo "no keyboard cross line through the keyboard point"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
design = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
inverted = lambda c: tuple(255 - v for v in c)
# Below the floating image ((32, 31)-(113, 92) for the point (73, 61)): column 73 inverted,
# column 72 (the first step's line) as the design; right of it, row 61 inverted.
column = [y for y in range(120, 235, 3) if at(73, y) != inverted(design(73, y))]
first = [y for y in range(120, 235, 3) if at(72, y) != design(72, y)]
row = [x for x in range(140, 315, 3) if at(x, 61) != inverted(design(x, 61))]
if column or first or row:
    sys.exit(f'column 73 not inverted at {column[:3]}, column 72 changed at {first[:3]}, row 61 not inverted at {row[:3]}')
print("the cross line runs through (73, 61); the first step's line is gone")
PY
echo "the keyboard cross line follows the number-pad steps"
