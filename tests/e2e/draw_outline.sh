#!/usr/bin/env bash
# The drawing tool on a 256-colour design of 32-pixel squares in the real
# program under Xvfb: an outline traced with one press inside a square (key 7),
# a dotted line (key 1, the Dot box checked) and an ellipse by its centre and a
# corner (key 5). The design is saved under a new name and the saved indices
# must hold the band along the inside of the pressed square (its middle and
# the squares around it as they were), dots and gaps along the dotted line,
# and the ellipse's ring with its inside unchanged.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot_prefix=draw_outline
design_mark="2 253 14 0"
draw_entry=6  # Draw is the sixth usable entry of the pop-up on a 256-colour design
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# An outline (key 7) inside square (1, 1).
main_key 7
design_click 48 48
shot outline
# A dotted line (key 1, Dot checked) along row 200, ended with X.
main_key 1
sleep 1
click $((px + 11)) $((py + 187))
sleep 0.5
design_click 10 200
design_click 300 200
main_key x
# An ellipse (key 5): centre (176, 112), a corner of its box at (226, 132).
main_key 5
design_click 176 112
xdotool mousemove --sync $((X + ox + 210)) $((Y + oy + 125)); sleep 0.5
design_click 226 132
shot drawn

copy="$work/drawn.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 33 48 112 200; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
r48 = rows[48]
# The band: the square's left and right columns changed, one colour; its middle and its neighbours kept.
ink = r48[32]
if ink == square(32, 48) or r48[63] != ink:
    sys.exit(f'square (1, 1) has no band on row 48: {r48[28:68]}')
if r48[31] != square(31, 48) or r48[64] != square(64, 48) or r48[47] != square(47, 48):
    sys.exit(f'the outline spilled or filled the square: {r48[28:68]}')
if any(v != ink for v in rows[33][32:64]):
    sys.exit(f'the band does not run along the square top: {rows[33][32:64]}')
print(f'the outline band (index {ink}) runs along the inside of square (1, 1); its middle and neighbours are kept')
# The dotted line: runs of the ink and of the squares along row 200.
r200 = rows[200]
inked = [r200[x] == ink for x in range(20, 291)]
changes = sum(1 for a, b in zip(inked, inked[1:]) if a != b)
if sum(inked) < 50 or changes < 6:
    sys.exit(f'row 200 is not dotted: {sum(inked)} inked pixels, {changes} changes')
print(f'the dotted line has {changes // 2} gaps between dots along row 200')
# The ellipse: its box is 101 x 41 around (176, 112): the ring crosses row 112 at 126 and 226.
r112 = rows[112]
if r112[126] != ink or r112[226] != ink or r112[176] != square(176, 112):
    sys.exit(f'the ellipse ring is not on row 112: {r112[120:132]} {r112[220:232]}, middle {r112[176]}')
print('the ellipse ring crosses row 112 at 126 and 226, its middle is kept')
PY
echo "an outline, a dotted line and an ellipse drawn on a 256-colour design, saved and found in the saved file"
