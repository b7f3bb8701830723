#!/usr/bin/env bash
# The text tool's other layouts in the real program under Xvfb, on the
# full-colour pattern design, the tool started from the palette's pop-up
# with a settings file per layout (sizes in pixels) and ended by starting
# the spread fill:
#  - circle (Normal): a click on the circle above the centre, one on the
#    centre, "ABC" typed and kept with Return: the letters run clockwise
#    over the top of the circle;
#  - tunnel (Fix Size): the edit box's "Warpin" laid between the guides of
#    two clicks, Return runs it and Return keeps it;
#  - curve (Fix Size): start, end and bend clicked; the text follows the
#    bent segment at once and Return keeps it.
# The saved design must hold each text in its place and the pattern elsewhere.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

shot_prefix=text-paths
. "$(dirname "$0")/text_session.sh"

text_with 2 0 30
design_click 160 40
design_click 160 120
xdotool type --delay 120 "ABC"; sleep 0.5
xdotool key Return; sleep 1
shot circle
palette_entry 234

text_with 3 1 30
design_click 40 225
design_click 280 225
shot guides
xdotool key Return; sleep 1.5
xdotool key Return; sleep 1
shot tunnel
palette_entry 234

text_with 4 1 30
design_click 20 170
design_click 140 170
design_click 80 130
xdotool key Return; sleep 1
shot curve
palette_entry 234

save_rows paths.tfc
python3 - "$work/rows.txt" <<'PY'
import math
import sys
rows = [line.split() for line in open(sys.argv[1])]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
changed = {(x, y) for y, row in enumerate(rows) for x, v in enumerate(row) if v != pattern(x, y)}
def part(name, inside, least):
    got = {p for p in changed if inside(*p)}
    if len(got) < least:
        sys.exit(f'{name}: only {len(got)} pixels')
    xs = [x for x, _ in got]
    ys = [y for _, y in got]
    print(f'{name}: {len(got)} pixels in columns {min(xs)}..{max(xs)}, rows {min(ys)}..{max(ys)}')
    return got
# The circle's letters: right of the start, on the ring about (160, 120)
# from inside the radius by the descent to outside it by a letter's height.
circle = part('circle', lambda x, y: x >= 155 and y < 190, 100)
if any(not 70 <= math.hypot(x - 160, y - 120) <= 115 for x, y in circle):
    sys.exit('the circle text leaves its ring')
# The tunnel's letters: between the guides at rows 195 and 225.
tunnel = part('tunnel', lambda x, y: y >= 190, 100)
if min(y for _, y in tunnel) < 195 or max(y for _, y in tunnel) > 225:
    sys.exit('the tunnel text leaves the band between its guides')
# The curve's letters: along the bent segment from (20, 170) to (140, 170) through (80, 130).
curve = part('curve', lambda x, y: x < 155 and y < 190, 50)
# (a leaning first letter reaches a little left of the start)
if min(x for x, _ in curve) < 0 or min(y for _, y in curve) < 95 or max(y for _, y in curve) > 175:
    sys.exit('the curve text leaves its segment')
rest = changed - circle - tunnel - curve
if rest:
    sys.exit(f'{len(rest)} pixels changed elsewhere, e.g. {sorted(rest)[:3]}')
print('each text lies in its place')
PY
