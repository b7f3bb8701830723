#!/usr/bin/env bash
# The airbrush's pattern mode under Xvfb: a full-colour pattern design opened,
# a rectangle selected with the work-area tool, the pen manager's airbrush
# button and its Pattern choice. The preview then shows the selected picture
# (the pattern's blue of 160 with the selection's rows' green) where the spray
# preview stood; a drag below the selection sprays drops whose colours are the
# selection's pixels laid again and again from its corner, found in the
# design as shown. Then Single: the spray preview is back.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/airbrush_pattern-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
# The pen manager's pen preview: the first white square at the top right of the screen.
read -r px py < <(find_pen_preview opened) || { echo "the pen manager's preview was not found"; exit 1; }

# A rectangle with the work-area tool (its palette button, a press at each
# corner), the tool ended by its button again.
x0=80; y0=30; x1=240; y1=80
read -r bar_x bar_y < <(find_colour opened 308CC6 900 300 1280 1000) || { echo "the tool palette was not found"; exit 1; }
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
xdotool mousemove $((ox + x0)) $((oy + y0)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove $((ox + (x0 + x1) / 2)) $((oy + (y0 + y1) / 2)); sleep 0.3
xdotool mousemove $((ox + x1)) $((oy + y1)); sleep 0.3
xdotool click 1; sleep 1
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1

# The airbrush button, the strip that opens the option panels, then Pattern
# (the third colour mode, under the spray size).
xdotool mousemove $((px + 47)) $((py + 85)) click 1; sleep 1
xdotool mousemove $((px + 103)) $((py + 97)) click 1; sleep 1.5
shot airbrush
xdotool mousemove $((px + 158)) $((py + 139)) click 1; sleep 1.5
shot pattern

# The preview: right of the colour bar, which lies under the colour modes.
preview() {  # shot
  python3 - "$work/$1.png" "$px" "$py" <<'PY'
import subprocess, sys
import ppm
name, px, py = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
subprocess.run(['gm', 'convert', name, name + '.ppm'], check=True)
w, h, pixels = ppm.read(name + '.ppm')
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
# The selection's colours: red from the columns, green 30 .. 80, blue 160.
print(sum(1 for y in range(py + 156, py + 201) for x in range(px + 145, px + 190)
          if at(x, y)[2] == 160 and 30 <= at(x, y)[1] <= 80))
PY
}
before=$(preview airbrush); after=$(preview pattern)
echo "selection-coloured preview pixels: $before before Pattern, $after after"
if [ "$after" -lt 1200 ] || [ "$before" -gt 50 ]; then
  echo "the preview does not show the selected picture"; exit 1
fi

# Drops below the selection take its colours, laid from its corner: the
# design as shown at zoom 1, the pointer moved off it (its pen outline goes).
drag_row 150
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 8)); sleep 1
shot sprayed
python3 - "$work/sprayed.png" "$ox" "$oy" "$x0" "$y0" "$x1" "$y1" <<'PY'
import subprocess, sys
import ppm
name = sys.argv[1]
ox, oy, x0, y0, x1, y1 = map(int, sys.argv[2:])
subprocess.run(['gm', 'convert', name, name + '.ppm'], check=True)
w, h, pixels = ppm.read(name + '.ppm')
at = lambda x, y: tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
pattern = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
drops = [(x, y, at(x, y)) for y in range(115, 186) for x in range(320) if at(x, y) != pattern(x, y)]
if len(drops) < 20:
    sys.exit(f'the airbrush left {len(drops)} changed pixels')
# The second corner pressed belongs to the selection.
laid = lambda x, y: pattern(x0 + (x - x0) % (x1 + 1 - x0), y0 + (y - y0) % (y1 + 1 - y0))
wrong = [(x, y, c, laid(x, y)) for x, y, c in drops if c != laid(x, y)]
if wrong:
    sys.exit(f'{len(wrong)} of {len(drops)} drops are not the selection laid from its corner, first {wrong[0]}')
print(f'{len(drops)} drops along row 150 carry the selection\'s colours laid from its corner')
PY

# Single again: the spray preview, no picture.
xdotool mousemove $((px + 38)) $((py + 139)) click 1; sleep 1.5
shot single
back=$(preview single)
echo "selection-coloured preview pixels after Single: $back"
[ "$back" -lt 50 ] || { echo "the pattern stayed in the preview after Single"; exit 1; }
echo "the airbrush's pattern mode showed the selection in its preview and sprayed its colours"
