#!/usr/bin/env bash
# The drawing tool's curves entered bend point first ("Bend first") in the real
# program under Xvfb, on a full-colour pattern design: a curve from (20, 200)
# over (60, 140) to (100, 200); then, with Dot checked, a dotted curve from
# (20, 110) over (160, 30) to (300, 110), whose rubber band must show dashes
# on the screen before its last press. The saved file must hold the arch and
# the dashes.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw_curves
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# The curve (key 2), "Bend first" in its button panel.
main_key 2
sleep 1
click $((px + 102)) $((py + 220))
design_click 20 200
design_click 60 140
design_click 100 200
main_key x  # a curve runs on from its end until X
# Dot checked: the dotted curve; its rubber band is taken before the last press.
click $((px + 14)) $((py + 156))
design_click 20 110
design_click 160 30
xdotool mousemove --sync $((X + ox + 295)) $((Y + oy + 110)); sleep 0.3
xdotool mousemove --sync $((X + ox + 300)) $((Y + oy + 110)); sleep 0.8
shot dotted-band
design_click 300 110
main_key x
shot drawn

save_rows curves.tfc
python3 - "$work/rows.txt" "$work/dotted-band.ppm" "$ox" "$oy" <<'PY'
import sys
import ppm
from pattern import hex_design as pattern, saved
at = saved(sys.argv[1])
drawn = lambda x, y: at(x, y) != pattern(x, y)
# Bend first: an arch through (60, 140), its ends at (20, 200) and (100, 200).
cross = [x for x in range(0, 130) if drawn(x, 175)]
if not cross or not drawn(60, 140) and not drawn(60, 141):
    sys.exit(f'no curve through (60, 140): row 175 crossed at {cross}')
left, right = cross[0], cross[-1]
if abs((left + right) / 2 - 60) > 3 or not any(drawn(x, y) for x in range(97, 104) for y in range(196, 204)):
    sys.exit(f'the curve is not the arch from (20, 200) over (60, 140) to (100, 200): row 175 at {left}..{right}')
print(f'"Bend first": the curve arches over (60, 140), crossing row 175 at {left} and {right}')
# The dotted curve's band on the screen and the curve in the file: dashes, with gaps.
def columns(is_drawn):
    return [any(is_drawn(x, y) for y in range(15, 126)) for x in range(30, 291)]
w, h, pixels = ppm.read(sys.argv[2])
ox, oy = int(sys.argv[3]), int(sys.argv[4])
screen = lambda x, y: '%02x%02x%02x' % tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
for what, cols in (('rubber band', columns(lambda x, y: screen(x, y) != pattern(x, y))), ('saved curve', columns(drawn))):
    changes = sum(1 for a, b in zip(cols, cols[1:]) if a != b)
    if sum(cols) < 60 or changes < 6:
        sys.exit(f'the dotted curve\'s {what} is not dashed: {sum(cols)} columns drawn, {changes} changes')
    print(f'the dotted curve\'s {what} has {changes // 2} gaps between dashes')
PY
echo "a curve entered bend first and a dotted curve with its dashed rubber band, found in the saved file and on the screen"
