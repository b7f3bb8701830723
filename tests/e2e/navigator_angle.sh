#!/usr/bin/env bash
# The navigator's angle rotation in the real program under Xvfb, on the
# full-colour pattern design of design_file_tool: a rectangle is selected with
# the work-area tool, the navigator's Angle menu chooses Rotate, and three
# presses on the design (a leg's end, the vertex, the other leg's end a
# quarter turn on) turn the selection a quarter counter-clockwise about its
# centre as a move. The design saved through File > Save As must hold the
# turned pixels there, the uncovered source cleared to the background, and
# the pattern everywhere else.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot navigator_angle "$1"; }
shown=""
for _ in $(seq 20); do
  shot opened
  shown=$(find_pattern_origin opened) && break
  sleep 0.5
done
[ -n "$shown" ] || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
read -r ox oy <<<"$shown"
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection: two presses of the work-area tool at its corners.
x0=40; y0=40; x1=99; y1=79
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool click 1; sleep 0.5
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
design_point $x1 $y1
xdotool click 1; sleep 1

# View > Full View, then the arrow of its Angle button: Rotate, the second entry.
open_navigator
# The Angle button stands at the right end of the row under the zoom entries.
xdotool mousemove --sync $((NX + NWIDTH - 8)) $((NY + 63)) click 1
sleep 0.8
xdotool key Down Down Return
sleep 0.8
navigator_shot navigator
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/navigator.png" "$DRAPESMITH_SCREENSHOT_DIR/navigator_angle-navigator.png"; fi

# The angle: from (200, 150) to the vertex (180, 150), then up to (180, 130).
xdotool windowfocus --sync "$win" 2>/dev/null || true
design_point 200 150
xdotool click 1; sleep 0.5
design_point 180 150
xdotool click 1; sleep 0.5
design_point 180 140
design_point 180 130
sleep 0.3
shot measured
xdotool click 1; sleep 1.5
shot turned

# The selection is released so that Save As writes the whole design.
main_key ctrl+shift+a
sleep 0.5
copy="$work/turned.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
# The presses select both corner pixels: the rectangle's right and bottom are x1 + 1, y1 + 1.
python3 - "$work/rows.txt" "$x0" "$y0" $((x1 + 1)) $((y1 + 1)) <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[1])]
x0, y0, x1, y1 = map(int, sys.argv[2:])
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
sw, sh = x1 - x0, y1 - y0
background = rows[0][0] if False else None
# Turned a quarter counter-clockwise into a (sh + 1) x (sw + 1) image with an
# empty first row and last column, centred on the selection's centre.
cx, cy = int((x0 + x1) // 2 - (sh + 1) * 0.5), int((y0 + y1) // 2 - (sw + 1) * 0.5)
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
turned = {}
for y in range(y0, y1):
    for x in range(x0, x1):
        turned[(x - x0, y - y0)] = want[(x, y)]
covered = {(cx + b, cy + 1 + sw - 1 - a) for (a, b) in turned}
# The source outside what the turned image covers: cleared to one colour.
uncovered = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if (x, y) not in covered]
background = rows[uncovered[0][1]][uncovered[0][0]]
for p in uncovered:
    want[p] = background
for (a, b), value in turned.items():
    want[(cx + b, cy + 1 + sw - 1 - a)] = value
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
print(f'turned a quarter about ({(x0 + x1) // 2}, {(y0 + y1) // 2}) to ({cx}, {cy + 1}); the uncovered source is {background}')
PY
echo "the navigator's angle rotation turned the selection a quarter; every pixel of the saved file as expected"
