#!/usr/bin/env bash
# The fill tool's pattern on a full-colour design, in the real program under
# Xvfb: a rectangle of the pattern design (colour (x * 255 / 320, y, 160), a
# black diagonal) is selected with the work-area tool and the tool left; the
# fill tool started from the palette's pop-up (Fill > Single to Single) takes
# the selection as its pattern "Window"; its own pop-up's "S to Pattern" makes
# it the fill's pattern. A click inside the selection fills the selection with
# the pattern tiled from the click, its centre on the click: the saved file
# must hold exactly that tiling inside the rectangle and the design as it was
# around it.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=fill_capture
shot_prefix=fill_capture
. "$(dirname "$0")/fill_session.sh"
open_pattern
echo "the design's top left is at $ox,$oy of the main window"
x0=80; y0=60; x1=240; y1=180
select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }
main_key Escape

# Fill > Single to Single from the palette's pop-up, then the fill tool's own
# pop-up: its second entry, S to Pattern.
start_fill $((X + ox + 300)) $((Y + oy + 220)) 1
pop_up $((X + ox + 300)) $((Y + oy + 220))
xdotool key Down; sleep 0.2
xdotool key Down; sleep 0.2
xdotool key Return; sleep 1

# The fill press at the rectangle's centre; the saved rows are read back.
cx=160; cy=120
design_point $cx $cy
xdotool click 1
sleep 1
main_shot "$prefix" filled
copy="$work/filled.tfc"
main_key ctrl+shift+a
sleep 0.5
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$design" 0 240 >"$work/before.txt"
"$tool" row "$copy" 0 240 >"$work/after.txt"
python3 - "$work" $x0 $y0 $x1 $y1 $cx $cy <<'PY' || { cat "$work/app.log"; exit 1; }
import sys
work, x0, y0, x1, y1, cx, cy = sys.argv[1], *(int(v) for v in sys.argv[2:])
before = [l.split() for l in open(f'{work}/before.txt')]
after = [l.split() for l in open(f'{work}/after.txt')]
# Both pressed corners lie inside the selection.
W, H = x1 - x0 + 1, y1 - y0 + 1
ox, oy = int(cx - W * 0.5), int(cy - H * 0.5)
bad = []
for y in range(240):
    for x in range(320):
        inside = x0 <= x <= x1 and y0 <= y <= y1
        want = before[y0 + (y - oy) % H][x0 + (x - ox) % W] if inside else before[y][x]
        if after[y][x] != want:
            bad.append((x, y, after[y][x], want, inside))
if bad:
    x, y, got, want, inside = bad[0]
    sys.exit(f'{len(bad)} saved pixels differ ({sum(b[4] for b in bad)} inside); ({x}, {y}) is {got}, not {want}')
print(f'the saved selection holds the captured pattern tiled from ({ox}, {oy}), the design around it as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a full-colour selection, captured by the fill tool, filled the selection as a pattern and was saved"
