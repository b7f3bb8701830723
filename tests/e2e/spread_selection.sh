#!/usr/bin/env bash
# The spread fill across a selection in the real program under Xvfb: the
# full-colour pattern design opened from the command line, a rectangle
# selected with the work-area tool, the grade's two marks (palette entries 0
# and 1) kept in the tool's settings file from an earlier use, the spread fill
# started from the palette's pop-up and two left presses inside the
# rectangle, from its left toward its right. The design saved under a new
# name must hold, inside the selection, only the ramp's two colours: the
# right column all the last one, the left column mostly the first, more of
# the last colour toward the right; outside it the pattern as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
. "$(dirname "$0")/spread_session.sh"
prefix=spread-selection
x0=80; y0=60; x1=240; y1=180
# The grade an earlier use of the tool left: two marks, entries 0 and 1, linear.
spread_on_selection '[DrawType]\nType=0\n[TrackBar]\nMax=2\n[Gap]\n0=1\n[Color]\n0=0\n1=1\n'
screen_shot "$work/started.png"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/started.png" "$DRAPESMITH_SCREENSHOT_DIR/$prefix-started.png"; fi
gm convert "$work/started.png" "$work/started.ppm"
# The grade bar below the palette: two runs of 70 pixels, entry 0's and entry 1's colours.
grade=$(python3 - "$work/started.ppm" "$((X + px))" "$((Y + py + 60))" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
x0, y0 = int(sys.argv[2]) - 10, int(sys.argv[3])
at = lambda x, y: bytes(pixels[3 * (y * w + x):3 * (y * w + x) + 3]).hex()
for y in range(y0, h):
    runs, x = [], max(x0, 0)
    while x < w:
        end = x
        while end + 1 < w and at(end + 1, y) == at(x, y):
            end += 1
        runs.append((end - x + 1, at(x, y)))
        x = end + 1
    for (n1, a), (n2, b) in zip(runs, runs[1:]):
        if 69 <= n1 <= 71 and 69 <= n2 <= 71 and a != b:
            print(a, b)
            sys.exit(0)
sys.exit(1)
PY
) || true
[ -n "${grade:-}" ] || { echo "the spread fill did not open with its grade"; cat "$work/app.log"; exit 1; }
echo "the spread fill shows the grade $grade"

design_point 100 120; xdotool click 1; sleep 0.5
design_point 160 120; design_point 220 120; xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.5
main_shot "$prefix" spread

# The selection goes (Ctrl+Shift+A), so the whole design is saved.
main_key ctrl+shift+a
copy="$work/spread.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; screen_shot "$work/nosave.png"; [ -z "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || cp "$work/nosave.png" "$DRAPESMITH_SCREENSHOT_DIR/"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" $grade $x0 $y0 $x1 $y1 <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
first, last = sys.argv[2], sys.argv[3]
x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
def pattern(x, y):
    if x == y:
        return '000000'
    return '%02x%02x%02x' % (x * 255 // 320, y, 160)
changed = {(x, y) for y in range(240) for x in range(320) if rows[y][x] != pattern(x, y)}
if not changed:
    sys.exit('nothing changed')
left = min(x for x, _ in changed); right = max(x for x, _ in changed)
top = min(y for _, y in changed); bottom = max(y for _, y in changed)
# The selection's rectangle, within a pixel of the presses' corners.
if abs(left - x0) > 1 or abs(top - y0) > 1 or abs(right - x1) > 1 or abs(bottom - y1) > 1:
    sys.exit(f'the changed pixels span ({left}, {top}) to ({right}, {bottom}), not the selection')
inside = {rows[y][x] for y in range(top, bottom + 1) for x in range(left, right + 1)}
if inside != {first, last}:
    sys.exit(f'the selection holds {sorted(inside)[:6]}, not the ramp {first} to {last}')
if any(rows[y][right] != last for y in range(top, bottom + 1)):
    sys.exit('the right column is not all the last colour')
lefts = sum(rows[y][left] == first for y in range(top, bottom + 1))
if lefts < (bottom - top + 1) * 3 // 4:
    sys.exit(f'the left column holds the first colour in {lefts} rows only')
mid = (left + right) // 2
for y in range(top, bottom + 1, 10):
    if rows[y][left:mid].count(last) >= rows[y][mid:right + 1].count(last):
        sys.exit(f'row {y} does not rise toward the right')
print(f'the saved selection ramps from {first} at its left to {last} at its right; the pattern around it as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a spread across a selection was saved with the ends of its ramp"
