#!/usr/bin/env bash
# The free pen in the real program under Xvfb, the one tool's gesture proven
# through the X11 pointer: a full-colour pattern design opened from the
# command line, no tool current, the pen manager open; a left-button drag
# across the design paints a stroke. The design is saved under a new name and
# the stroke's row of the saved file must hold one colour along the stroke
# where the pattern had a different colour at every column, while a row far
# from the stroke keeps the pattern. Then the airbrush button of the pen
# manager and a second drag: drops of one colour within the spray's reach of
# that row only. The water pen, its Avg stroke, its stroke on an empty layer
# and the airbrush colour bar are in-process cases (tests/e2e/cases/FreePenTest.cpp).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/free_pen-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The pen manager shows at start (docked beside the navigator).
drag_row 100
shot painted

# The pen manager's airbrush button lies at a fixed place from its pen preview,
# the first white square at the top right of the screen.
read -r px py < <(find_pen_preview painted) || { echo "the pen manager's preview was not found"; exit 1; }
xdotool mousemove $((px + 47)) $((py + 85)) click 1; pause 1
shot airbrush
drag_row 180
shot sprayed

copy="$work/painted.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
pause 1

"$tool" row "$copy" 150 61 >"$work/band.txt"
python3 - "$("$tool" row "$copy" 100)" "$("$tool" row "$copy" 20)" "$work/band.txt" <<'PY'
import sys
stroke, far = sys.argv[1].split(), sys.argv[2].split()
band = [r.split() for r in open(sys.argv[3]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
along = [stroke[x] for x in range(70, 251, 5)]
if len(set(along)) != 1:
    sys.exit(f'the stroke row is not one colour: {sorted(set(along))[:5]}')
changed = sum(1 for x in range(70, 251, 5) if stroke[x] != pattern(x, 100))
if changed < len(along) - 1:
    sys.exit(f'only {changed} of {len(along)} stroke pixels changed')
kept = [x for x in range(0, 320) if far[x] != pattern(x, 20)]
if kept:
    sys.exit(f'row 20 changed at {kept[:5]}')
print(f'the stroke is {along[0]} from column 70 to 250 in the saved file; row 20 kept the pattern')
drops = [(x, 150 + i, band[i][x]) for i in range(len(band)) for x in range(320) if band[i][x] != pattern(x, 150 + i)]
if len(drops) < 20:
    sys.exit(f'the airbrush left {len(drops)} changed pixels')
if len({c for _, _, c in drops}) != 1:
    sys.exit(f'the airbrush drops have several colours: {sorted({c for _, _, c in drops})[:4]}')
# The spray's radius is half the spray size (50) plus one.
if any(abs(y - 180) > 26 or x < 60 - 27 or x > 260 + 27 for x, y, _ in drops):
    sys.exit('airbrush drops fell away from the stroke')
print(f'{len(drops)} airbrush drops of {drops[0][2]} lie along row 180')
PY
echo "a free-pen stroke and an airbrush stroke painted, saved and found in the saved file"
