#!/usr/bin/env bash
# The move and copy tool in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool: a rectangle is selected with the
# work-area tool, the move and copy tool starts with its key (Ctrl+M), F2
# makes it move, the floating image follows the pointer (its preview is on
# the screen over the design) and a click places it. The design saved through
# File > Save As holds the source's pixels at the new place and the
# background where they came from; the rest of the design is as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot move_copy "$1"; }
find_design() {
  python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
for y in range(h):
    for x in range(1, w):
        if tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3]) == (0, 0, 160):
            print(x - 1, y)
            sys.exit(0)
sys.exit(1)
PY
}
shot opened
read -r ox oy < <(find_design opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection: two presses of the work-area tool at its corners.
x0=30; y0=30; x1=110; y1=90
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool click 1; sleep 0.5
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
design_point $x1 $y1
xdotool click 1; sleep 1

# Move and copy, moving; the floating image hangs on the pointer by its centre.
main_key ctrl+m
sleep 1
main_key F2
px=220; py=160
design_point 200 150
design_point $px $py
sleep 0.5
shot floating
python3 - "$work/floating.ppm" "$ox" "$oy" "$x0" "$y0" "$x1" "$y1" "$px" "$py" <<'PY' || { echo "the floating image is not shown under the pointer"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy, x0, y0, x1, y1, px, py = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
design = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
# Around the pointer the screen shows the selection's middle, not the design there.
cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
hits = 0
for dx in range(-15, 16, 5):
    for dy in range(-10, 11, 5):
        got = at(px + dx, py + dy)
        if any(abs(a - b) <= 2 for a, b in zip(got[1:2], design(cx + dx, cy + dy)[1:2])) and got != design(px + dx, py + dy):
            hits += 1
sys.exit(0 if hits >= 30 else 1)
PY
xdotool click 1; sleep 1
shot placed

# The tool ends with its key; the selection (now at the new place) is
# released, so Save As writes the whole design without a question.
main_key ctrl+m
sleep 0.5
main_key ctrl+shift+a
sleep 0.5
copy="$work/moved.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
# The presses select both corner pixels: the rectangle's right and bottom are x1 + 1, y1 + 1.
python3 - "$work/rows.txt" "$x0" "$y0" $((x1 + 1)) $((y1 + 1)) "$px" "$py" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
x0, y0, x1, y1, px, py = map(int, sys.argv[2:])
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
at = lambda x, y: rows[y][x]
# Where the source's top-left went: the pointer held the selection's centre.
found = None
for dx in range(px - (x1 - x0) // 2 - x0 - 3, px - (x1 - x0) // 2 - x0 + 4):
    for dy in range(py - (y1 - y0) // 2 - y0 - 3, py - (y1 - y0) // 2 - y0 + 4):
        if all(at(x + dx, y + dy) == pattern(x, y) for x in range(x0 + 2, x1 - 1, 3) for y in range(y0 + 2, y1 - 1, 3)):
            found = (dx, dy)
if not found:
    sys.exit('the moved pixels are not near the pointer in the saved file')
dx, dy = found
# The whole source rectangle, edges included, went there unchanged.
bad = [(x, y) for x in range(x0, x1) for y in range(y0, y1) if at(x + dx, y + dy) != pattern(x, y)]
if bad:
    sys.exit(f'{len(bad)} moved pixels differ from the source, first {bad[0]}')
# The source is cleared to one colour, the background.
cleared = {at(x, y) for x in range(x0, x1) for y in range(y0, y1)}
if len(cleared) != 1 or cleared & {pattern(x0, y0)}:
    sys.exit(f'the source holds {sorted(cleared)[:4]} instead of the background')
# Everything else is the pattern.
def moved(x, y): return x0 <= x - dx < x1 and y0 <= y - dy < y1
def source(x, y): return x0 <= x < x1 and y0 <= y < y1
other = [(x, y) for y in range(0, 240, 2) for x in range(0, 320, 2)
         if not moved(x, y) and not source(x, y) and at(x, y) != pattern(x, y)]
if other:
    sys.exit(f'{len(other)} pixels outside both places changed, first {other[0]}')
print(f'moved by {dx},{dy}; the source is {cleared.pop()}; the rest of the design kept the pattern')
PY
echo "a selection moved with the mouse and found at both places in the saved file"
