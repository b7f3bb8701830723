#!/usr/bin/env bash
# The shadow tool in the real program under Xvfb: the full-colour pattern
# design opened from the command line, a rectangle selected with the
# work-area tool, the shadow tool started from the palette's pop-up and its
# Apply pressed at the window's start (angle 315, distance 4: two pixels
# right and down). The design saved under a new name must hold the shadow's
# colour in the band right of and below the rectangle, the pattern
# everywhere else (the object in front of its shadow).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=shadow
x0=80; y0=60; x1=240; y1=180
open_pattern
echo "the design's top left is at $ox,$oy of the main window"
select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }

# The tool palette in the main window.
find_palette palette || { echo "the tool palette was not found"; exit 1; }
# The work-area tool ends by its palette button, the selection stays; then the
# palette's pop-up on the design: with a selection on a full-colour design,
# Shadow is its twentieth usable entry (after Capture Overwrite, Invert
# Region, Transform Region, Zoom, Window, Move/Copy, Color Change, Clear,
# Repeat, Draw, Reproportion, Fill, Spread Fill, Pattern Repeat, 3D Mapping,
# Stripe, Stitch, Text and Scratch).
xdotool mousemove --sync $((X + px + 14)) $((Y + py + 24)); sleep 0.3; xdotool click 1; sleep 1
design_point 150 120
xdotool click 3; sleep 1
for _ in $(seq 20); do xdotool key Down; sleep 0.2; done
xdotool key Return; sleep 1
# The preview: the floating image shows the band of the shadow right of the rectangle.
previewed() {
  main_shot "$prefix" preview && python3 - "$work/preview.ppm" $((ox + x1 + 1)) $((oy + (y0 + y1) / 2)) <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
sys.exit(0 if at(x, y) == at(x + 1, y - 5) == at(x, y + 5) else 1)
PY
}
wait_until 20 previewed || { echo "no shadow preview right of the selection"; cat "$work/app.log"; exit 1; }
# Apply: the right end of the tool window's first row, under the palette.
xdotool mousemove --sync $((X + px + 157)) $((Y + py + 91)); sleep 0.3; xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.3
main_shot "$prefix" applied

save_full_colour "$work/shadow.tfc"
python3 - "$work/rows.txt" $x0 $y0 $x1 $y1 <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
def pattern(x, y):
    return '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
changed = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != pattern(x, y)]
if len(changed) < 300:
    sys.exit(f'only {len(changed)} pixels changed: no shadow')
colours = {rows[y][x] for x, y in changed}
if len(colours) != 1:
    sys.exit(f'the shadow holds {sorted(colours)[:4]}, not one colour')
# The band: at most three pixels right of and below the rectangle, none inside it.
stray = [(x, y) for x, y in changed if not (x0 + 2 <= x <= x1 + 3 and y0 + 2 <= y <= y1 + 3 and (x >= x1 or y >= y1))]
if stray:
    sys.exit(f'{len(stray)} changed pixels lie off the shadow band, the first at {stray[0]}')
right = sum(1 for x, y in changed if x >= x1 and y < y1)
below = sum(1 for x, y in changed if y >= y1)
if right < 2 * (y1 - y0 - 4) or below < 2 * (x1 - x0 - 4):
    sys.exit(f'the band is short: {right} pixels right, {below} below')
print(f'shadow of {colours.pop()} in {len(changed)} pixels right of and below the selection; the pattern elsewhere')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the shadow of a selected object was applied and saved"
