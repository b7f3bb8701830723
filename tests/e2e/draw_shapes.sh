#!/usr/bin/env bash
# The drawing tool's other shapes in the real program under Xvfb, on a
# full-colour pattern design: a circle by its centre and a rim point (key 6),
# a curve by its ends and bend (key 2), and a filled figure: three points of a
# continuous line with the Fill box checked, closed by "First point". The
# design is saved under a new name and the saved file must hold the circle's
# ring (its inside keeping the pattern), the curve through its bend and the
# figure filled.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw_shapes
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# A circle (key 6): centre (80, 80), rim 40 pixels to the right.
main_key 6
design_click 80 80
xdotool mousemove --sync $((X + ox + 110)) $((Y + oy + 80)); sleep 0.5
shot circle-band
design_click 120 80
# A curve (key 2): ends (170, 40) and (290, 40), bend (230, 100); X ends the run.
main_key 2
design_click 170 40
design_click 290 40
xdotool mousemove --sync $((X + ox + 230)) $((Y + oy + 90)); sleep 0.5
shot curve-band
design_click 230 100
main_key x
# A filled figure (key 1, Fill checked): a triangle closed by "First point".
main_key 1
sleep 1
click $((px + 57)) $((py + 125))
sleep 0.5
shot fill-checked
design_click 40 150
design_click 140 150
design_click 90 220
click $((px + 51)) $((py + 251))
shot drawn

copy="$work/shapes.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1

rows() { for y in "$@"; do "$tool" row "$copy" "$y"; done; }
rows 40 80 100 180 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
r40, r80, r100, r180 = (l.split() for l in open(sys.argv[1]).read().splitlines())
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
# The circle's ring crosses row 80 at 40 pixels either side of its centre.
ink = r80[120]
if ink == pattern(120, 80) or r80[40] != ink:
    sys.exit(f'the circle ring is {r80[40]} and {r80[120]} on row 80')
inside = [x for x in range(60, 101) if r80[x] != pattern(x, 80)]
if inside:
    sys.exit(f'the circle inside changed at {inside[:5]}')
print(f'the circle ring ({ink}) crosses row 80 at 40 and 120, its inside keeps the pattern')
# The curve passes through its bend (230, 100) and leaves the chord's middle (230, 40) alone.
if r100[230] != ink or r40[230] != pattern(230, 40):
    sys.exit(f'the curve is {r100[230]} at its bend and {r40[230]} on the chord')
print('the curve passes through its bend, not along its chord')
# The triangle (40,150) (140,150) (90,220) is filled: row 180 runs from about 61 to 119.
filled = [x for x in range(70, 111) if r180[x] != ink]
if filled:
    sys.exit(f'the figure is not filled on row 180 at {filled[:5]}')
if r180[20] != pattern(20, 180) or r180[160] != pattern(160, 180):
    sys.exit('the fill spilled out of the figure')
print('the closed figure is filled inside and nowhere else')
PY
echo "a circle, a curve and a filled figure drawn, saved and found in the saved file"
