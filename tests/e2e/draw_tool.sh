#!/usr/bin/env bash
# The drawing tool in the real program under Xvfb: a full-colour pattern design
# opened from the command line, the tool started from its palette button. A
# line is drawn with two clicks, the figure ended with X; key 3 chooses the
# rectangle, drawn by two corners; key 1 the line again, whose second point
# comes from a typed length. The design is saved under a new name and the
# saved file must hold the line, the rectangle's sides (its inside keeping the
# pattern) and the typed line ending at its length.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=draw
. "$(dirname "$0")/draw_session.sh"
echo "the drawing tool started from the palette's pop-up"

# A line: two clicks; X ends the continuous figure.
design_click 40 40
xdotool mousemove --sync $((X + ox + 120)) $((Y + oy + 40)); sleep 0.5
shot band
design_click 200 40
main_key x
# A rectangle (key 3): two corners.
main_key 3
design_click 60 100
xdotool mousemove --sync $((X + ox + 110)) $((Y + oy + 150)); sleep 0.5
shot rectangle-band
design_click 160 180
# A line of a typed length (key 1): the first point, then 2.54 cm (100 pixels
# at the design's 100 dpi) typed into the length box, then a click far right.
main_key x
main_key 1
design_click 30 215
click $((px + 75)) $((py + 157))
xdotool key --clearmodifiers ctrl+a; sleep 0.2
xdotool type --delay 50 "2.54"; sleep 0.2
xdotool key Return; sleep 0.5
design_click 280 215
main_key x
shot drawn

copy="$work/drawn.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1

python3 - "$("$tool" row "$copy" 40)" "$("$tool" row "$copy" 140)" "$("$tool" row "$copy" 215)" \
  "$("$tool" row "$copy" 20)" <<'PY'
import sys
line, middle, typed, far = (a.split() for a in sys.argv[1:5])
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
# The line along row 40 from column 40 to 200.
along = {line[x] for x in range(45, 196)}
if len(along) != 1 or any(line[x] == pattern(x, 40) for x in range(45, 196, 10)):
    sys.exit(f'row 40 is not the line: {sorted(along)[:4]}')
ink = line[100]
print(f'the line is {ink} along row 40')
# The rectangle's sides cross row 140 at columns 60 and 160; its inside keeps the pattern.
if middle[60] != ink or middle[160] != ink:
    sys.exit(f'the rectangle sides are {middle[60]} and {middle[160]} on row 140')
inside = [x for x in range(75, 146) if middle[x] != pattern(x, 140)]
if inside:
    sys.exit(f'the rectangle inside changed at {inside[:5]}')
print('the rectangle sides cross row 140 at 60 and 160, its inside keeps the pattern')
# The typed line: from column 30 toward the click at 280, 100 pixels long
# with the pen's own extent counted (the pattern's diagonal pixel left out).
drawn = [x for x in range(0, 320) if typed[x] == ink and x != 215]
if not drawn or not 98 <= drawn[-1] - drawn[0] + 1 <= 102 or typed[250] != pattern(250, 215):
    sys.exit(f'the typed line covers {drawn[:1]}..{drawn[-1:]} on row 215')
print(f'the typed line runs from column {drawn[0]} to {drawn[-1]} on row 215')
if any(far[x] != pattern(x, 20) for x in range(0, 320) if x != 20):
    sys.exit('row 20 changed')
PY
echo "a line, a rectangle and a typed-length line drawn, saved and found in the saved file"
