#!/usr/bin/env bash
# The drawing tool's square, tapered line, axis lock and point taken back in
# the real program under Xvfb, on a full-colour pattern design: a square
# dragged from a corner (key 4); a line with "Pressure" checked, tapering from
# the pen's width to one pixel; a line whose end is held to the horizontal
# while Z is down; and a continuous run of two segments whose last point is
# taken back with "Delete point". The saved file must hold each.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw_keys
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# A square (key 4): from (40, 40) toward (100, 70): the shorter drag, 30 pixels.
main_key 4
design_click 40 40
design_click 100 70
# A tapered line (key 1, Pressure checked) along row 120; Pressure off again after it.
main_key 1
sleep 1
click $((px + 13)) $((py + 219))
design_click 30 120
design_click 290 120
main_key x
click $((px + 13)) $((py + 219))
# A line from (30, 180) held to the horizontal while Z is down: its end (200, 180), not (200, 190).
design_click 30 180
xdotool keydown z; sleep 0.5
design_click 200 190
xdotool keyup z; sleep 0.5
main_key x
# A run of two segments, (180, 30) - (300, 30) - (300, 60); the last point taken back.
design_click 180 30
design_click 300 30
design_click 300 60
click $((px + 153)) $((py + 251))
main_key x
shot drawn

save_rows keys.tfc
python3 - "$work/rows.txt" <<'PY'
import sys
from pattern import hex_design as pattern, saved
at = saved(sys.argv[1])
ink = at(40, 55)
# The square (40, 40) - (70, 70): its sides on row 55, its inside kept.
if ink == pattern(40, 55) or at(70, 55) != ink or at(55, 55) != pattern(55, 55) or at(100, 55) != pattern(100, 55):
    sys.exit(f'the square is not at (40, 40) - (70, 70): {at(40, 55)} {at(70, 55)} {at(55, 55)} {at(100, 55)}')
print(f'the square (40, 40) - (70, 70) is drawn in {ink}, its inside kept')
# The tapered line (the pen manager's colour of the chosen palette entry):
# thick at its start, one pixel or two at its end.
taper = at(40, 120)
if taper == pattern(40, 120):
    sys.exit('no tapered line at (40, 120)')
thick = sum(1 for y in range(108, 133) if at(40, y) == taper)
thin = sum(1 for y in range(108, 133) if at(285, y) == taper)
if thick < 8 or thin > 3 or thin < 1:
    sys.exit(f'the tapered line is {thick} pixels high at column 40 and {thin} at column 285')
print(f'the tapered line is {thick} pixels high at its start and {thin} at its end')
# The axis-locked line ends on row 180.
if at(195, 180) != ink or at(195, 190) != pattern(195, 190):
    sys.exit(f'the locked line is not horizontal: {at(195, 180)} {at(195, 190)}')
print('the line drawn with Z down is horizontal')
# The run: its first segment stays, the segment of the point taken back is gone.
if at(240, 30) != ink or at(300, 50) != pattern(300, 50):
    sys.exit(f'delete point left {at(240, 30)} on the first segment and {at(300, 50)} on the second')
print('Delete point took the last segment back and kept the first')
PY
echo "a square, a tapered line, a locked line and a run with its last point taken back, found in the saved file"
