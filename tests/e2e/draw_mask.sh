#!/usr/bin/env bash
# The drawing tool's outline painted into the mask in the real program under
# Xvfb, on a 256-colour design of 32-pixel squares: with the pen manager's mask
# pen chosen, an outline (key 7) pressed inside a square marks its band in the
# design's mask and leaves the design as it was; back with the normal pen, a
# line drawn across the square paints every pixel of its way but the masked
# band. The saved indices must show both.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot_prefix=draw_mask
design_mark="2 253 14 0"
draw_entry=6  # Draw is the sixth usable entry of the pop-up on a 256-colour design
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# The pen manager's buttons lie at fixed places from its pen preview, the
# first square of the pen's colour at the top right of the screen.
screen_shot "$work/screen.png"
read -r pmx pmy < <(python3 - "$work/screen.png" <<'PY'
import subprocess, sys
import ppm
subprocess.run(['gm', 'convert', sys.argv[1], sys.argv[1] + '.ppm'], check=True)
w, h, pixels = ppm.read(sys.argv[1] + '.ppm')
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
for y in range(0, 200):
    run = 0
    for x in range(900, w):
        c = at(x, y)
        run = run + 1 if c == at(x - 1, y) and max(c) - min(c) > 60 else 0
        if run == 40:
            print(x - 40, y)
            sys.exit(0)
sys.exit(1)
PY
) || { echo "the pen manager's preview was not found"; exit 1; }
# Its pen buttons: N(ormal) first, M(ask) last.
normal_button=13 mask_button=189
pen_button() { xdotool mousemove --sync $((pmx + $1)) $((pmy + 76)); sleep 0.3; xdotool click 1; sleep 1; }

# The mask pen, then an outline inside square (1, 1).
pen_button "$mask_button"
main_key 7
design_click 48 48
shot masked
# The normal pen, then a line (key 1) along row 48 across the square.
pen_button "$normal_button"
main_key 1
design_click 10 48
design_click 120 48
main_key x
shot drawn

copy="$work/masked.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 33 40 48; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
# The outline went into the mask only: the square's top row and its sides are as they were.
changed = [x for x in range(0, 320) if rows[33][x] != square(x, 33)] + [x for x in range(0, 320) if rows[40][x] != square(x, 40)]
if changed:
    sys.exit(f'the mask outline changed the design at columns {changed[:6]}')
print('the outline in mask mode left the design as it was')
r48 = rows[48]
ink = r48[20]
if ink == square(20, 48):
    sys.exit(f'no line along row 48: {r48[8:24]}')
# The band of the 12-pixel pen: columns 32 to 43 and 52 to 63 of row 48.
band = list(range(32, 44)) + list(range(52, 64))
kept = [x for x in range(10, 121) if r48[x] != ink]
if kept != band:
    sys.exit(f'the line left {kept} unpainted, not the masked band 32..43 and 52..63')
if any(r48[x] != square(x, 48) for x in band):
    sys.exit(f'the masked band changed: {r48[30:66]}')
print('the line painted row 48 from 10 to 120 but the masked band, columns 32 to 43 and 52 to 63')
PY
echo "an outline painted into the mask protects its band from a later line, found in the saved file"
