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

shot() {
  xwd -root -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/move_copy_reflection-$1.png"; fi
}
# Checks on the screenshots (whole screen); the design's pixel (x, y) is
# (x * 255 / 320, y, 160), black where x == y (design_file_tool's pattern).
check() {
  python3 - "$work" "$@" <<'PY'
import sys
import ppm
work, what, name, args = sys.argv[1], sys.argv[2], sys.argv[3], [int(a) for a in sys.argv[4:]]
w, h, pixels = ppm.read(f'{work}/{name}.ppm')
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])

def design(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)

if what == 'find':
    # The screen place of the design's pixel (0, 0): left of the first (0, 0, 160) pixel.
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                print(x - 1, y)
                sys.exit(0)
    sys.exit(1)
ox, oy = args[0], args[1]
# The part the design window shows, sampled away from the selection's frame
# and the axis line.
columns, rows = range(6, 300, 7), range(6, 220, 9)
if what == 'mirrored':
    # Left of the axis the mirror of the right half, the right half as it is.
    bad = [(x, y) for x in columns for y in rows if abs(x - 160) > 2 and
           at(ox + x, oy + y) != design(x if x >= 160 else 319 - x, y)]
elif what == 'original':
    # (The axis column aside, where the selection's outline stays.)
    bad = [(x, y) for x in columns for y in rows if abs(x - 160) > 2 and at(ox + x, oy + y) != design(x, y)]
elif what == 'working':
    # The selection's dotted outline (black and white in turn) runs along the
    # axis, the working half's left edge, and not along the design's left edge.
    def dotted(x):
        points = [(ox + x, oy + y) for y in range(10, 230)]
        black = sum(at(*p) == (0, 0, 0) for p in points)
        white = sum(at(*p) == (255, 255, 255) for p in points)
        return black >= len(points) // 4 and white >= len(points) // 4
    if not any(dotted(160 + d) for d in (-1, 0, 1, 2)):
        print('no selection outline along the axis', file=sys.stderr)
        sys.exit(1)
    if any(dotted(x) for x in (-1, 0, 1)):
        print('the selection reaches the mirror half', file=sys.stderr)
        sys.exit(1)
    bad = []
if bad:
    print(f'{len(bad)} sampled pixels wrong, first {bad[0]}: {at(ox + bad[0][0], oy + bad[0][1])}', file=sys.stderr)
    sys.exit(1)
PY
}
eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$X; my=$Y; mw=$WIDTH; mh=$HEIGHT
shot opened
read -r ox oy < <(check find opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
check original opened "$ox" "$oy" || { echo "the design does not show as it is"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The palette's pop-up on the design: "Bitmap Reflection" is the fifth usable
# entry from the end, the third while a reflection is on (it disables the
# printer and the scanner). The tool's window opens inside the main window under the tool
# palette (its caption bar is the highlight colour); its first row of axis
# pictures is found by their colour (bright blue, or as the disabled style greys them while only
# Apply and Cancel are usable), and the buttons Run, Apply and Cancel stand
# in a row 106 pixels below it.
start_tool() {  # picture-colour entries-from-the-end
  xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
  for _ in $(seq "$2"); do xdotool key Up; sleep 0.2; done
  xdotool key Return; sleep 1.5
  shot tool
  read -r bar_x bar_y < <(find_colour tool 308CC6 $((mx + mw / 2)) "$my" $((mx + mw)) $((my + mh))) ||
    { echo "the tool palette was not found"; exit 1; }
  read -r _ pictures_y < <(find_colour tool "$1" $((bar_x - 2)) "$bar_y" $((bar_x + 202)) $((my + mh))) ||
    { echo "the reflection tool did not open"; cat "$work/app.log"; exit 1; }
  tx=$((bar_x - 2)); buttons_y=$((pictures_y + 106))
}
press() { xdotool mousemove $((tx + 204 * (2 * $1 + 1) / 6)) "$buttons_y" click 1; sleep 1.5; }

start_tool 285AC8 5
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
