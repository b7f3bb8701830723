#!/usr/bin/env bash
# The drawing tool's option controls in the real program under Xvfb, on a
# full-colour pattern design, with the pen's width (5) typed into the start
# size box: "Continuous Line" from the line type menu and a run of two
# segments; a rectangle dragged with Shift down, which comes out a square; and
# a line drawn after the pen picture was clicked at its top-left corner, so
# the cursor holds the pen by that corner. The saved file must show each.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw_options
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"
# Places on the tool window, from the palette's top left (the tool's panels
# stack below the palette's caption).
line_type() {  # the menu's item: 1 separate, 2 continuous
  click $((px + 25)) $((py + 125))
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.2; done
  xdotool key Return; sleep 0.5
}

# The pen 5 wide through the start size box: Pressure on, 5 typed, Pressure off.
main_key 1
sleep 1
click $((px + 13)) $((py + 219))
click $((px + 114)) $((py + 219))
xdotool key --clearmodifiers ctrl+a; sleep 0.2
xdotool type --delay 50 "5"; sleep 0.5
click $((px + 13)) $((py + 219))
# A continuous run (20, 20) - (110, 20) - (110, 70), ended with X.
line_type 2
shot continuous
design_click 20 20
design_click 110 20
design_click 110 70
main_key x
line_type 1
# A rectangle from (150, 20) toward (210, 40) with Shift down: the square of side 20.
main_key 3
design_click 150 20
xdotool keydown shift; sleep 0.5
design_click 210 40
xdotool keyup shift; sleep 0.5
# The pen held by its top-left corner: a line from (140, 170) to (300, 170)
# covers rows 170 to 174, not 168 to 172.
main_key 1
sleep 1
click $((px + 154)) $((py + 119))
shot anchor
design_click 140 170
design_click 300 170
shot drawn

save_rows options.tfc
python3 - "$work/rows.txt" <<'PY'
import sys
from pattern import hex_design as pattern, saved
at = saved(sys.argv[1])
drawn = lambda x, y: at(x, y) != pattern(x, y)
# The continuous run: both segments.
if not all(drawn(x, 20) for x in range(25, 106, 5)) or not all(drawn(110, y) for y in range(25, 66, 5)):
    sys.exit('the continuous run lacks a segment: ' + str([at(x, 20) for x in (30, 100)] + [at(110, y) for y in (30, 60)]))
print('"Continuous Line": the second segment starts where the first ended')
# Shift: the square (150, 20) - (170, 40), no rectangle to (210, 40).
if not drawn(170, 30) or not drawn(150, 30) or drawn(190, 20) or drawn(210, 30):
    sys.exit(f'with Shift down the rectangle is not the square of side 20: {at(170, 30)} {at(190, 20)} {at(210, 30)}')
print('a rectangle dragged with Shift down is the square (150, 20) - (170, 40)')
# The line of the 5-pixel pen (typed as the start size) held by its top-left corner: rows 170 to 174.
band = [y for y in range(160, 190) if drawn(220, y)]
if band != list(range(170, 175)):
    sys.exit(f'the line held by the pen\'s top-left corner covers rows {band}')
print('the 5-pixel line held by its top-left corner covers rows 170 to 174')
PY
echo "a pen width typed as the start size, a continuous run, a square by Shift and a line held by the pen's corner, found in the saved file"
