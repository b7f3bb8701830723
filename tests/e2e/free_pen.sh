#!/usr/bin/env bash
# The free pen in the real program under Xvfb: a full-colour pattern design
# opened from the command line, no tool current, the pen manager open; a
# left-button drag across the design paints a stroke. The design is saved
# under a new name and the stroke's row of the saved file must hold one colour
# along the stroke where the pattern had a different colour at every column,
# while a row far from the stroke keeps the pattern.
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
# The design's pixel (0, 0) lies left of the first (0, 0, 160) pixel of the screen.
gm convert "$work/opened.png" "$work/opened.ppm"
read -r ox oy < <(python3 - "$work/opened.ppm" <<'PY'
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
) || { echo "the opened design was not found"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The pen manager shows at start (docked beside the navigator).
# A drag along row 100 from column 60 to column 260.
xdotool mousemove $((ox + 60)) $((oy + 100)); sleep 0.3
xdotool mousedown 1; sleep 0.2
for x in $(seq 70 10 260); do xdotool mousemove $((ox + x)) $((oy + 100)); sleep 0.05; done
xdotool mouseup 1; sleep 1
shot painted

copy="$work/painted.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1

python3 - "$("$tool" row "$copy" 100)" "$("$tool" row "$copy" 20)" <<'PY'
import sys
stroke, far = sys.argv[1].split(), sys.argv[2].split()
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
PY
echo "a free-pen stroke painted, saved and found in the saved file"
