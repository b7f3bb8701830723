#!/usr/bin/env bash
# The drawing tool's typed sizes in the real program under Xvfb, on a
# full-colour pattern design (lengths in centimetres at 100 dots an inch):
# a square of side 1.27 (50 pixels), a rectangle of 2.03 x 1.02 (80 x 40), a
# circle of diameter 1.52 (60) and an ellipse of 2.54 x 1.27 (100 x 50), each
# typed into the tool's boxes and placed by one click at its centre (the
# ellipse's sizes without Return: a typed size governs as it is typed); then
# a second ellipse dragged from the first one's centre after "Last Center". The saved file must hold each shape at its typed size.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw_typed
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# A number into one of the tool's boxes (the first or second length box),
# with Return to take it in when asked.
type_box() {  # x-offset value [Return]
  click $((px + $1)) $((py + 157))
  xdotool key --clearmodifiers ctrl+a; sleep 0.2
  xdotool type --delay 50 "$2"; sleep 0.2
  if [ -n "${3:-}" ]; then xdotool key Return; sleep 0.5; fi
}
place() {  # x y: the typed shape's preview follows the mouse, a click places it
  xdotool mousemove --sync $((X + ox + $1 - 5)) $((Y + oy + $2)); sleep 0.3
  design_click "$1" "$2"
}

main_key 4
type_box 75 1.27 Return
place 60 60
main_key 3
type_box 141 1.02
type_box 75 2.03 Return
place 200 60
main_key 6
type_box 75 1.52 Return
place 60 170
shot circle
main_key 5
type_box 141 1.27
type_box 75 2.54
place 200 170
# "Last Center": the next ellipse grows from the typed one's centre to (220, 180).
click $((px + 64)) $((py + 220))
xdotool mousemove --sync $((X + ox + 215)) $((Y + oy + 178)); sleep 0.3
shot last-center-band
design_click 220 180
shot drawn

save_rows typed.tfc
python3 - "$work/rows.txt" <<'PY'
import sys
from pattern import hex_design as pattern, saved
at = saved(sys.argv[1])
def span(cells, y=None, x=None):
    """First and last drawn pixel of a row (y) or column (x) within the cells."""
    drawn = [c for c in cells if (at(c, y) if y is not None else at(x, c)) != (pattern(c, y) if y is not None else pattern(x, c))]
    return (drawn[0], drawn[-1]) if drawn else None

def expect(what, got, want, slack=2):
    if got is None or abs(got[0] - want[0]) > slack or abs(got[1] - want[1]) > slack:
        sys.exit(f'{what}: drawn from {got} where {want} was typed')
    print(f'{what}: {got[0]} to {got[1]}')

# Square of 50 around (60, 60): its sides on row 60, its top and bottom on column 60.
expect('the typed square across row 60', span(range(20, 110), y=60), (35, 84))
expect('the typed square down column 60', span(range(20, 110), x=60), (35, 84))
# Rectangle of 80 x 40 around (200, 60).
expect('the typed rectangle across row 60', span(range(140, 260), y=60), (160, 239))
expect('the typed rectangle down column 200', span(range(20, 110), x=200), (40, 79))
# Circle of 60 around (60, 170).
expect('the typed circle across row 170', span(range(20, 110), y=170), (30, 89))
expect('the typed circle down column 60', span(range(125, 230), x=60), (140, 199))
# Ellipse of 100 x 50 around (200, 170), and the ellipse from its centre to (220, 180) inside it.
expect('the typed ellipse across row 170', span(range(140, 260), y=170), (150, 249))
expect('the typed ellipse down column 200', span(range(125, 230), x=200), (145, 194))
expect('the Last Center ellipse across row 170 inside it', span(range(170, 230), y=170), (180, 220))
PY
echo "a square, a rectangle, a circle and an ellipse of typed sizes and an ellipse from the last centre, found in the saved file"
