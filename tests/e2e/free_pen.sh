#!/usr/bin/env bash
# The free pen in the real program under Xvfb: a full-colour pattern design
# opened from the command line, no tool current, the pen manager open; a
# left-button drag across the design paints a stroke. The design is saved
# under a new name and the stroke's row of the saved file must hold one colour
# along the stroke where the pattern had a different colour at every column,
# while a row far from the stroke keeps the pattern. Then the airbrush button
# of the pen manager and a second drag: drops of one colour within the spray's
# reach of that row only. Then the water pen: a Simple stroke at the default
# colour strength, the colour's pop-up track bar pushed to its end and the same
# stroke again, far stronger in the saved file; a rectangle selected with the
# work-area tool, the tool ended, and an Avg stroke, after which the
# selection's outline is still there (the stroke lets the selection go only
# while the work-area tool's window is open); a new layer and a water stroke on it, which shows the picture under
# the empty layer pulled towards the water colour. Last, the airbrush's colour
# bar with two colours and its selected boundary marked.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/free_pen-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The pen manager shows at start (docked beside the navigator).
drag_row 100
shot painted

# The pen manager's airbrush button lies at a fixed place from its pen preview,
# the first white square at the top right of the screen.
read -r px py < <(find_pen_preview painted) || { echo "the pen manager's preview was not found"; exit 1; }
xdotool mousemove $((px + 47)) $((py + 85)) click 1; sleep 1
shot airbrush
drag_row 180
shot sprayed

copy="$work/painted.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1

"$tool" row "$copy" 150 61 >"$work/band.txt"
python3 - "$("$tool" row "$copy" 100)" "$("$tool" row "$copy" 20)" "$work/band.txt" <<'PY'
import sys
stroke, far = sys.argv[1].split(), sys.argv[2].split()
band = [r.split() for r in open(sys.argv[3]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
along = [stroke[x] for x in range(70, 251, 5)]
if len(set(along)) != 1:
    sys.exit(f'the stroke row is not one colour: {sorted(set(along))[:5]}')
changed = sum(1 for x in range(70, 251, 5) if stroke[x] != pattern(x, 100))
if changed < len(along) - 1:
    sys.exit(f'only {changed} of {len(along)} stroke pixels changed')
kept = [x for x in range(0, 320) if far[x] != pattern(x, 20)]
if kept:
    sys.exit(f'row 20 changed at {kept[:5]}')
print(f'the stroke is {along[0]} from column 70 to 250 in the saved file; row 20 kept the pattern')
drops = [(x, 150 + i, band[i][x]) for i in range(len(band)) for x in range(320) if band[i][x] != pattern(x, 150 + i)]
if len(drops) < 20:
    sys.exit(f'the airbrush left {len(drops)} changed pixels')
if len({c for _, _, c in drops}) != 1:
    sys.exit(f'the airbrush drops have several colours: {sorted({c for _, _, c in drops})[:4]}')
# The spray's radius is half the spray size (50) plus one.
if any(abs(y - 180) > 26 or x < 60 - 27 or x > 260 + 27 for x, y, _ in drops):
    sys.exit('airbrush drops fell away from the stroke')
print(f'{len(drops)} airbrush drops of {drops[0][2]} lie along row 180')
PY
echo "a free-pen stroke and an airbrush stroke painted, saved and found in the saved file"

# The pen manager's controls, from its pen preview: the water button, the strip
# that opens the option panels, the button of the colour's pop-up track bar,
# and the Avg and Simple functions.
xdotool mousemove $((px + 112)) $((py + 85)) click 1; sleep 1
xdotool mousemove $((px + 103)) $((py + 97)) click 1; sleep 1.5
shot water-panel
drag_row 120
xdotool mousemove $((px + 148)) $((py + 143)) click 1; sleep 1
shot water-slider
xdotool key End; sleep 0.8
shot water-slider-end
drag_row 140

# A rectangle selected with the work-area tool (its palette button, a press at
# each corner), the tool ended (the button again): the selection's outline stays
# on the design. (After Save As the design's own window holds the focus, where
# Ctrl+W would close it.) The palette is found by its title bar.
x0=80; y0=30; x1=240; y1=80
shot tools
read -r bar_x bar_y < <(find_colour tools 308CC6 900 300 1280 1000) || { echo "the tool palette was not found"; exit 1; }
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
xdotool mousemove $((ox + x0)) $((oy + y0)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove $((ox + (x0 + x1) / 2)) $((oy + (y0 + y1) / 2)); sleep 0.3
xdotool mousemove $((ox + x1)) $((oy + y1)); sleep 0.3
xdotool click 1; sleep 1
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
shot selected
# An Avg stroke inside the rectangle.
xdotool mousemove $((px + 186)) $((py + 115)) click 1; sleep 1
drag_row 55 100 220
sleep 0.5
shot averaged
python3 - "$work" "$ox" "$oy" "$x0" "$y0" "$x1" "$y1" <<'PY'
import subprocess, sys
import ppm
work, ox, oy, x0, y0, x1, y1 = sys.argv[1], *map(int, sys.argv[2:])
pattern = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
def outline(name):
    subprocess.run(['gm', 'convert', f'{work}/{name}.png', f'{work}/{name}.ppm'], check=True)
    w, h, pixels = ppm.read(f'{work}/{name}.ppm')
    at = lambda x, y: tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
    # The rectangle's top and bottom edges, a pixel either side included.
    return sum(1 for x in range(x0 + 10, x1 - 10, 4) for y in (y0, y1)
               if any(at(x, y + d) != pattern(x, y + d) for d in (-1, 0, 1)))
before, after = outline('selected'), outline('averaged')
if before < 20:
    sys.exit(f'the selection outline did not show ({before} edge samples differ)')
# The work-area tool was ended, so its window is gone: the Avg stroke keeps the selection.
if after < 20:
    sys.exit(f'the selection outline went with the Avg stroke ({after} edge samples differ)')
print(f'the selection outline showed at {before} edge samples and stayed with the Avg stroke')
PY

copy2="$work/water.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
# The selection let go, so Save As writes the whole design without asking.
main_key ctrl+shift+a
sleep 0.5
save_as "$copy2" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
python3 - "$("$tool" row "$copy2" 120)" "$("$tool" row "$copy2" 140)" <<'PY'
import sys
weak, strong = (r.split() for r in sys.argv[1:3])
pattern = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
def moved(row, y):
    return sum(sum(abs(int(row[x][2 * i:2 * i + 2], 16) - pattern(x, y)[i]) for i in range(3))
               for x in range(80, 241)) / 161
a, b = moved(weak, 120), moved(strong, 140)
print(f'water at colour strength 14 moved a pixel by {a:.1f}, at 100 by {b:.1f} (sum of channels)')
if a < 1 or b < 3 * a or b < 30:
    sys.exit('the pop-up track bar did not change the water strength')
PY

# A new layer (View > Layer, New, OK), the panel closed again, Simple water on it.
main_key alt+v
key l
panel=$(wait_window "^Layer$")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + 10)) $((Y + HEIGHT - 12)) click 1; sleep 1
key Return
sleep 1
screen_shot "$work/layer-panel.png" "$panel"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/layer-panel.png" "$DRAPESMITH_SCREENSHOT_DIR/free_pen-layer-panel.png"; fi
main_key alt+v
key l
sleep 1
# Simple again.
xdotool mousemove $((px + 15)) $((py + 115)) click 1; sleep 1
shot layer-before
drag_row 220
shot layer-water
python3 - "$work" "$ox" "$oy" <<'PY'
import subprocess, sys
import ppm
work, ox, oy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def row(name, y):
    subprocess.run(['gm', 'convert', f'{work}/{name}.png', f'{work}/{name}.ppm'], check=True)
    w, h, pixels = ppm.read(f'{work}/{name}.ppm')
    return [tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3]) for x in range(320)]
before, after = row('layer-before', 220), row('layer-water', 220)
changed = sum(1 for x in range(80, 241) if before[x] != after[x])
if changed < 120:
    sys.exit(f'the water stroke on the empty layer changed {changed} of 161 pixels of the picture')
print(f'the water stroke on the new layer shows over {changed} of 161 pixels, the picture under it wetted')
PY
echo "water strokes: the pop-up track bar's strength, the selection kept by Avg with the work-area tool ended, the picture under an empty layer"

# The airbrush's colour bar: the airbrush button, several colours, two colours
# chosen in the palette window (View > Palette) share the bar half and half;
# a click left of the middle selects the boundary between them, which is marked
# by the inverse of each colour in the column beside it.
xdotool mousemove $((px + 47)) $((py + 85)) click 1; sleep 1
xdotool mousemove $((px + 98)) $((py + 139)) click 1; sleep 1
open_from_menu '^Palette$' alt+v p
eval "$(xdotool getwindowgeometry --shell "$opened")"
xdotool mousemove $((X + 36)) $((Y + 26)) click 1; sleep 0.8
xdotool mousemove $((X + 36 + 83)) $((Y + 42)) click 1; sleep 0.8
# The bar lies under the colour modes, 143 x 29 pixels from the preview's left edge.
bar_left=$px; bar_top=$((py + 152))
xdotool mousemove $((bar_left + 60)) $((bar_top + 14)) click 1; sleep 1
shot colour-bar
python3 - "$work" "$bar_left" "$bar_top" <<'PY'
import subprocess, sys
import ppm
work, left, top = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
subprocess.run(['gm', 'convert', f'{work}/colour-bar.png', f'{work}/colour-bar.ppm'], check=True)
w, h, pixels = ppm.read(f'{work}/colour-bar.ppm')
at = lambda x, y: tuple(pixels[3 * ((top + y) * w + left + x):3 * ((top + y) * w + left + x) + 3])
inverse = lambda c: tuple(255 - v for v in c)
first, second = at(40, 14), at(100, 14)
if first == second:
    sys.exit(f'the bar does not show two colours ({first})')
bound = next((x for x in range(41, 100) if at(x, 14) == second), None)
if bound is None or abs(bound - 71) > 2:
    sys.exit(f'the boundary between the colours is not in the middle ({bound})')
# The marker: the inverse colours either side of the boundary's own column, which keeps its colour.
for y in (5, 14, 23):
    got = (at(bound - 1, y), at(bound, y), at(bound + 1, y))
    want = (inverse(first), second, inverse(second))
    if got != want:
        sys.exit(f'row {y} of the bar around {bound}: {got}, wanted {want}')
print(f'the colour bar marks its boundary at {bound}: {inverse(first)} left of it, {inverse(second)} right of it')
PY
