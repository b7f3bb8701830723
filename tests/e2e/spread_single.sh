#!/usr/bin/env bash
# The single-colour spread across a selection in the real program under
# Xvfb: the full-colour pattern design opened from the command line, a
# rectangle selected with the work-area tool, the single-colour linear type
# kept in the tool's settings file from an earlier use, the spread fill
# started from the palette's pop-up and two left presses on one point inside
# the rectangle. The design saved under a new name must hold, inside the
# selection, the pattern as it was left of the press and, right of it, the
# pattern fading into one colour that is pure at the selection's right
# column; outside it the pattern as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
. "$(dirname "$0")/spread_session.sh"
prefix=spread-single
x0=80; y0=60; x1=240; y1=180
# The type an earlier use of the tool left: one colour, linear.
spread_on_selection '[DrawType]\nType=2\n[Single]\nSingle=1\nForeground=0\nmonoItem=0\n'

design_point 120 120; xdotool click 1; sleep 0.5
design_point 140 120; design_point 120 120; xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.5
main_shot "$prefix" spread

# The selection goes (Ctrl+Shift+A), so the whole design is saved.
main_key ctrl+shift+a
copy="$work/spread.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; screen_shot "$work/nosave.png"; [ -z "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || cp "$work/nosave.png" "$DRAPESMITH_SCREENSHOT_DIR/"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" $x0 $y0 $x1 $y1 <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
def pattern(x, y):
    if x == y:
        return '000000'
    return '%02x%02x%02x' % (x * 255 // 320, y, 160)
changed = {(x, y) for y in range(240) for x in range(320) if rows[y][x] != pattern(x, y)}
if not changed:
    sys.exit('nothing changed')
left = min(x for x, _ in changed); right = max(x for x, _ in changed)
top = min(y for _, y in changed); bottom = max(y for _, y in changed)
# Left of the press nothing changes; the fade reaches the selection's right column.
if left <= 120 or abs(top - y0) > 1 or abs(right - x1) > 1 or abs(bottom - y1) > 1:
    sys.exit(f'the changed pixels span ({left}, {top}) to ({right}, {bottom}), not the selection right of the press')
colour = {rows[y][right] for y in range(top, bottom + 1)}
if len(colour) != 1:
    sys.exit(f'the right column holds {sorted(colour)[:4]}, not one colour')
c = bytes.fromhex(colour.pop())
# Toward the right every pixel comes nearer to the colour.
dist = lambda x, y: sum(abs(a - b) for a, b in zip(bytes.fromhex(rows[y][x]), c))
for y in range(top, bottom + 1, 10):
    d = [dist(x, y) for x in range(121, right + 1, 8)]
    if any(b > a + 3 for a, b in zip(d, d[1:])):
        sys.exit(f'row {y} does not fade toward {c.hex()}: {d}')
print(f'the saved selection fades from the pattern at the press to {c.hex()} at its right column; the rest as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a single-colour spread across a selection was saved with its fade"
