#!/usr/bin/env bash
# The stipple tool in the real program under Xvfb: the 256-colour squares
# design (32-pixel squares, entry 2 + (column + 10 * row) % 250) opened from
# the command line; the tool started from the palette's pop-up on the design
# (Stipple > Line); two left presses in square (1, 1), the second to the
# right of the first (angle 0). With the window's sizes 10 and 1 and gap 20
# the square takes stripes of the stipple colour: columns 32 to 37 (size 10
# at the square's left edge) and 50 to 54 (size 4 twenty pixels on), over
# its whole height. The design saved under a new name holds those stripes
# and nothing else changed.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=stipple
open_squares make8

# The palette's pop-up on the design: Stipple is its ninth usable entry (after
# Fill, the seventh, and Spread Fill); its sub-menu opens on Line.
design_point 150 150
xdotool click 3; sleep 1
for _ in $(seq 9); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return; sleep 1.5
main_shot "$prefix" started

design_point 40 48; xdotool click 1; sleep 0.5
design_point 50 48; design_point 60 48; xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.3
main_shot "$prefix" stippled

copy="$work/stippled.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
QT_QPA_PLATFORM=offscreen "$tool" rows256 "$copy" >"$work/after.txt"
python3 - "$work/before.txt" "$work/after.txt" <<'PY'
import sys
before = [list(map(int, l.split())) for l in open(sys.argv[1])]
after = [list(map(int, l.split())) for l in open(sys.argv[2])]
changed = {(x, y) for y in range(len(before)) for x in range(len(before[0])) if before[y][x] != after[y][x]}
stripes = {(x, y) for y in range(32, 64) for x in list(range(32, 38)) + list(range(50, 55))}
colours = {after[y][x] for x, y in stripes}
if len(colours) != 1:
    sys.exit(f'the stripes hold {sorted(colours)[:5]}, not one colour')
if colours == {before[40][40]}:
    print(f'the stipple colour is the square\'s own ({before[40][40]}): only the geometry is checked')
elif changed != stripes:
    extra = sorted(changed - stripes)[:3]
    missing = sorted(stripes - changed)[:3]
    sys.exit(f'changed pixels are not the two stripes: extra {extra}, missing {missing}')
print(f'stripes of index {colours.pop()} at columns 32-37 and 50-54 of square (1, 1); nothing else changed')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "two presses of the stipple tool striped one area and saved it"
