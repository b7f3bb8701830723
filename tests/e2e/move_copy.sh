#!/usr/bin/env bash
# The move and copy tool in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool:
#  1. a rectangle is selected with the work-area tool, the move and copy tool
#     starts with its key (Ctrl+M), F2 makes it move, the floating image
#     follows the pointer (its preview is on the screen over the design) and a
#     click places it;
#  2. key 5 chooses free rotation: the pointer straight left of the moved
#     selection's centre shows 90 degrees and its frame (and, once the
#     pointer rests, the turned image in its place), a press applies it,
#     and a click elsewhere moves the turned copy there;
#  3. key 6 chooses the rotating mirror: the pointer straight above the
#     selection's centre lays the mirror line level, a press applies it and a
#     click moves the copy, upside down, to the top right;
#  4. the tool ends and starts again with its key (moving, as it was left):
#     before the pointer moves, the number-pad keys step the floating image
#     from the selection's centre (6 right, 2 down) and Enter places it.
# The design saved through File > Save As is compared pixel for pixel with
# the pattern after both moves: each source cleared to the background, the
# pixels at their new places (the second turned a quarter counter-clockwise),
# everything else as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot move_copy "$1"; }
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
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

# Free rotation of the moved selection (81 x 61 at (179, 129) after the
# move): the pointer level with its centre, left of it, is 90 degrees.
main_key 5
sleep 0.5
design_point 150 160
design_point 179 160
sleep 0.5
shot shaping
python3 - "$work/shaping.ppm" "$ox" "$oy" <<'PY' || { echo "no rotation frame or turned preview on the screen"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
design = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
# The turned outline (or the turned image): 61 wide about (219, 159), its edges at x = 189 and 249.
changed = sum(1 for y in range(125, 195, 2) for x in (188, 189, 190, 248, 249, 250) if at(x, y) != design(x, y))
sys.exit(0 if changed >= 30 else 1)
PY
xdotool click 1; sleep 1
design_point 100 120
sleep 0.5
xdotool click 1; sleep 1
shot turned

# The rotating mirror of the turned selection (61 x 81 at (69, 80)): the
# pointer above its centre (the image hangs on it by its middle).
main_key 6
sleep 0.5
design_point 100 60
design_point 100 40
sleep 0.5
shot mirror_line
xdotool click 1; sleep 1
design_point 250 60
sleep 0.5
xdotool click 1; sleep 1
shot mirrored

main_key ctrl+m
sleep 0.5
main_key ctrl+m
sleep 1
for k in KP_6 KP_6 KP_6 KP_2 KP_2; do main_key "$k"; done
shot keyed
main_key Return
sleep 0.5
shot keyplaced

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
python3 - "$work/rows.txt" "$x0" "$y0" $((x1 + 1)) $((y1 + 1)) "$px" "$py" 100 120 250 60 <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
x0, y0, x1, y1, px, py, qx, qy, mx, my = map(int, sys.argv[2:])
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
sw, sh = x1 - x0, y1 - y0
# The first move: the pointer held the selection's centre.
dx, dy = int(px - sw * 0.5) - x0, int(py - sh * 0.5) - y0
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
background = rows[y0][x0]
moved = {}
for y in range(y0, y1):
    for x in range(x0, x1):
        moved[(x + dx, y + dy)] = want[(x, y)]
        want[(x, y)] = background
want.update(moved)
# The second: the moved pixels turned a quarter counter-clockwise, (sh + 1) x (sw + 1)
# with an empty first row and last column, centred on the pointer.
l, t = x0 + dx, y0 + dy
turned = {}
for y in range(t, t + sh):
    for x in range(l, l + sw):
        want[(x, y)], value = background, want[(x, y)]
        turned[(x - l, y - t)] = value
cx, cy = int(qx - (sh + 1) * 0.5), int(qy - (sw + 1) * 0.5)
for (a, b), value in turned.items():
    want[(cx + b, cy + 1 + sw - 1 - a)] = value
# The third: the turned pixels ((cx, cy + 1), sh x sw) upside down, in a
# (sh + 1) x (sw + 1) image centred on the pointer.
l, t, w3, h3 = cx, cy + 1, sh, sw
mirrored = {}
for y in range(t, t + h3):
    for x in range(l, l + w3):
        want[(x, y)], value = background, want[(x, y)]
        mirrored[(x - l, h3 - 1 - (y - t))] = value
ex, ey = int(mx - (w3 + 1) * 0.5), int(my - (h3 + 1) * 0.5)
for (a, b), value in mirrored.items():
    want[(ex + a, ey + b)] = value
# The fourth: the mirrored pixels moved 3 right and 2 down by the keys.
keyed = {}
for y in range(ey, ey + h3):
    for x in range(ex, ex + w3):
        want[(x, y)], value = background, want[(x, y)]
        keyed[(x + 3, y + 2)] = value
want.update(keyed)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
print(f'moved by {dx},{dy}, turned a quarter to ({cx}, {cy}), mirrored to ({ex}, {ey}), stepped by the keys to ({ex + 3}, {ey + 2}); the sources are {background}; every other pixel kept the pattern')
PY
echo "a selection moved, turned a quarter and moved, mirrored and moved with the mouse, then moved by the number-pad keys; every pixel of the saved file as expected"
