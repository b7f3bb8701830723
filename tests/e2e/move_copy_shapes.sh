#!/usr/bin/env bash
# The move and copy tool's shaping gestures in the real program under Xvfb,
# on the full-colour pattern design of design_file_tool:
#  1. a rectangle is selected, the tool starts with its key (Ctrl+M) copying
#     (F1), Ctrl+Shift checks Expansion, the pointer stretches the selection
#     from its top left corner and a click fixes the stretched rectangle; the
#     stretched copy follows the pointer and a click places it;
#  2. Ctrl+Shift clears Expansion, key 7 chooses the bend (a fan at first):
#     the pointer below the selection's centre arches it, a press fixes the
#     bend and a click elsewhere places the bent copy; the Tube button, the
#     pointer above the centre, a press and a click place a tube-bent copy;
#  3. key 5 chooses free rotation, F2 makes it move, Ctrl+Shift checks
#     Expansion again: the stretched selection is put into the design for the
#     rotation to turn, the pointer level with its centre on its left shows 90
#     degrees, a press turns it (and the design and the selection come back as
#     they were), a click elsewhere moves the turned copy there and clears the
#     selection as it was before it was stretched.
# The design saved through File > Save As is compared pixel for pixel with
# the pattern and the copies worked out here: the stretched copy by nearest
# pixel, the fan and the tube from their geometry (the fan's rows on
# concentric arcs and columns on rays, the tube's columns shifted under an
# arc; full-colour pixels blended with their right and lower neighbours).
# The third argument runs one half: "stretch" (1 and 3) or "bend" (2).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
part=${3:-all}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot move_copy_shapes "$1"; }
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

# The selection (30, 30)-(110, 90), both corners included: 81 x 61.
main_key ctrl+w
sleep 1
design_point 30 30
xdotool click 1; sleep 0.5
design_point 70 60
design_point 110 90
xdotool click 1; sleep 1

main_key ctrl+m
sleep 1
main_key F1
if [ "$part" != bend ]; then
# Copying, with the expansion: stretched to (30, 30)-(150, 130), placed centred on (250, 180).
main_key ctrl+shift
design_point 140 120
design_point 150 130
sleep 0.5
shot stretching
xdotool click 1; sleep 1
design_point 240 170
design_point 250 180
sleep 0.5
xdotool click 1; sleep 1
shot stretched
main_key ctrl+shift
fi

if [ "$part" != stretch ]; then
# The bend: the pointer 15 below the centre (70, 60) of the selection arches it.
main_key 7
sleep 0.5
# One move: a preview shown on the way would size the next drag by the bent image.
design_point 70 75
sleep 1
shot bending
xdotool click 1; sleep 1
design_point 190 180
design_point 200 190
sleep 0.5
xdotool click 1; sleep 1
shot bent

# The tube: its button on the tool window's bend band (right of the fan's),
# then the pointer 15 above the centre bends the selection's top edge up.
shot fanned
read -r tx ty < <(python3 - "$work/fanned.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
# The bend band on the workspace's grey: the preview check box, then the fan
# and tube buttons, two runs of 30 to 45 pixels a few pixels apart.
grey = bytes((159, 159, 159))
for y in range(h):
    segments, x = [], 0
    while x < w:
        if at(x, y) == grey:
            x += 1
            continue
        e = x
        while e < w and at(e, y) != grey:
            e += 1
        segments.append((x, e))
        x = e
    for k in range(len(segments) - 2):
        (c0, c1), (a0, a1), (b0, b1) = segments[k:k + 3]
        if (10 <= c1 - c0 <= 20 and 3 <= a0 - c1 <= 10 and 30 <= a1 - a0 <= 45 and 3 <= b0 - a1 <= 8
                and 30 <= b1 - b0 <= 45):
            print((b0 + b1) // 2, y + 4)
            sys.exit(0)
sys.exit(1)
PY
) || { echo "the bend band's buttons were not found"; exit 1; }
xdotool mousemove --sync $((X + tx)) $((Y + ty)) click 1; sleep 1
design_point 70 45
sleep 1
shot tubing
xdotool click 1; sleep 1
design_point 60 200
design_point 60 205
sleep 0.5
xdotool click 1; sleep 1
shot tubed
fi

if [ "$part" != bend ]; then
# Free rotation of the selection stretched to (30, 30)-(130, 100), moved.
main_key 5
main_key F2
main_key ctrl+shift
design_point 120 90
design_point 130 100
sleep 0.5
xdotool click 1; sleep 1
shot stamped
# The pointer (45, 66) gives the centre (80, 65) of the stretched selection the
# corner of a 81 x 61 floating image: straight left, 90 degrees.
# One move: a preview shown on the way would centre the next one by the turned image.
design_point 45 66
sleep 1
shot turning
xdotool click 1; sleep 1
design_point 250 120
design_point 260 120
sleep 0.5
xdotool click 1; sleep 1
shot turned
fi

main_key ctrl+m
sleep 0.5
main_key ctrl+shift+a
sleep 0.5
copy="$work/shapes.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" "$part" <<'PY'
import math
import sys
from bent_copies import blend, fan, pattern
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
hexed = lambda c: '%02x%02x%02x' % c
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
stretch, bend = sys.argv[2] != 'bend', sys.argv[2] != 'stretch'
said = []
L, T, R, B = 30, 30, 111, 91
w, h = R - L, B - T
# 1. Stretched to 120 x 100 (nearest pixel), its top left at (250 - 60, 180 - 50).
ew, eh = 120, 100
for r in range(eh if stretch else 0):
    for c in range(ew):
        want[(190 + c, 130 + r)] = pattern(L + int(c * w / ew), T + int(r * h / eh))
# 2. The fan, arched by the pointer 15 below the centre, placed centred on (200, 190).
fanned = fan(L, T, R, B, 15, (200, 190)) if bend else {}
want.update(fanned)
# The tube: 15 of 81 above the centre, the top edge on the circle through its
# ends whose tangents there meet 13.3 above it; columns shifted, blended with
# the next row by the fraction.
theta = 15 * math.pi / 40.5
s = w / (math.tan((math.pi - theta) * 0.5) * 4)
p = int(T - s)
m = int(L + w * 0.5)
c = T - int((m - L) * (m - L) / (p - T))
rr = math.sqrt((c - T) ** 2 + (m - L) * (m - L))
a = c - rr
th = int(B - a)
qx, qy = int(60 - w * 0.5), int(205 - th * 0.5)
for y in range(th if bend else 0):
    for x in range(w):
        d = (L + x) - m
        at = c - math.sqrt(abs(rr * rr - d * d))
        pos = (a + y) - at
        k = math.floor(pos)
        if 0 <= k < h:
            want[(qx + x, qy + y)] = blend(L, T, x, k, 0, pos - k)
# 3. The selection stretched to 100 x 70, turned a quarter counter-clockwise:
# a 71 x 101 image with an empty first row and last column, its top left at
# (260 - 35, 120 - 50). The selection as it was is cleared to the background.
sw, sh = 100, 70
stretched = {(a, b): pattern(L + int(a * w / sw), T + int(b * h / sh)) for b in range(sh) for a in range(sw)}
cx, cy = int(260 - 71 * 0.5), int(120 - 101 * 0.5)
if stretch:
    for y in range(T, B):
        for x in range(L, R):
            want[(x, y)] = (255, 255, 255)
    for (a, b), value in stretched.items():
        want[(cx + b, cy + 1 + sw - 1 - a)] = value
    said.append(f'stretched to 120 x 100 at (190, 130); stretched to 100 x 70, turned and moved to ({cx}, {cy}), '
                'the selection cleared')
if bend:
    said.append(f'bent ({len(fanned)} pixels of the fan) centred on (200, 190); tube {w} x {th} at ({qx}, {qy})')
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != hexed(want[(x, y)])]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {hexed(want[(x, y)])}')
print('; '.join(said) + '; every other pixel as expected')
PY
echo "move and copy shapes ($part): every pixel of the saved file as expected"
