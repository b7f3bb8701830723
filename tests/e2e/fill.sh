#!/usr/bin/env bash
# The fill tool in the real program under Xvfb: a 256-colour design of
# 32-pixel squares (palette entry 2 + (column + 10 * row) % 250, entry i
# showing red i, green 255 - i, blue 7i) opened from the command line; the
# fill tool started from the tool palette's pop-up menu on the design (Fill >
# Single to Single); a Shift+click on square (3, 0) takes its colour (entry 5)
# as the fill colour and a click into square (1, 1) fills that square with
# it. The design window must show the square in entry 5's colour, and the
# design saved under a new name must hold entry 5 over the whole square and
# its neighbours' entries around it. Ctrl+Z then brings the square back. Then
# the window's Airbrush box and the same click: the saved square holds dots of
# one colour (density 3 of 20 by default) among its own entry 13.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8 "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/fill-$1.png"; fi
}

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The palette's pop-up: Fill is the seventh usable entry from the top; its
# sub-menu opens on its first entry, Single to Single.
xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
for _ in $(seq 7); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return; sleep 1.5
shot started
# The fill colour's panel of the window shows palette entry 1 (the palette's choice).
read -r sx sy < <(find_colour started 01fe07 500 450 1280 1024) || { echo "the fill tool did not open"; cat "$work/app.log"; exit 1; }

# Shift+click: the colour of square (3, 0) becomes the fill colour; a click fills square (1, 1).
xdotool mousemove $((ox + 112)) $((oy + 16)); sleep 0.3
xdotool keydown shift; sleep 0.2; xdotool click 1; sleep 0.2; xdotool keyup shift; sleep 0.5
xdotool mousemove $((ox + 48)) $((oy + 48)) click 1; sleep 1.5
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot filled
all_of filled 05fa23 $((ox + 33)) $((oy + 33)) $((ox + 63)) $((oy + 63)) ||
  { echo "the design window does not show the filled square"; cat "$work/app.log"; exit 1; }
all_of filled 0cf354 $((ox + 1)) $((oy + 33)) $((ox + 31)) $((oy + 63)) ||
  { echo "the square left of it changed on the screen"; exit 1; }
echo "the square shows entry 5's colour"

copy="$work/filled.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 32 48 63 31 64; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
for y in (32, 48, 63):
    inside = {rows[y][x] for x in range(32, 64)}
    if inside != {5}:
        sys.exit(f'row {y} of the square holds {sorted(inside)} in the saved file, not entry 5')
    for x in list(range(0, 32)) + list(range(64, 320)):
        if rows[y][x] != square(x, y):
            sys.exit(f'row {y} column {x} changed to {rows[y][x]}')
for y in (31, 64):
    changed = [x for x in range(320) if rows[y][x] != square(x, y)]
    if changed:
        sys.exit(f'row {y} beside the square changed at {changed[:5]}')
print('the saved file holds entry 5 over square (1, 1) and the squares around it as they were')
PY

main_key ctrl+z
sleep 1
shot undone
all_of undone 0df25b $((ox + 33)) $((oy + 33)) $((ox + 63)) $((oy + 63)) ||
  { echo "undo did not bring the square back"; exit 1; }
echo "undone"

# The Airbrush box lies left of and below the fill colour's panel.
xdotool mousemove $((sx - 291)) $((sy + 98)) click 1; sleep 0.5
xdotool mousemove $((ox + 48)) $((oy + 48)) click 1; sleep 1.5
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot sprayed
python3 - "$work/sprayed.ppm" "$ox" "$oy" <<'PY' || { echo "the design window does not show the spray"; exit 1; }
import sys
from collections import Counter
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
shown = Counter(bytes(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3]).hex()
                for x in range(32, 64) for y in range(32, 64))
dots = sum(n for c, n in shown.items() if c != '0df25b')
if len(shown) != 2 or not 60 <= dots <= 300:
    sys.exit(f'the square shows {shown.most_common(4)}')
print(f'the square shows {dots} dots')
PY
sprayed="$work/sprayed.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$sprayed" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in $(seq 31 64); do echo "$y $("$tool" row256 "$sprayed" "$y")"; done >"$work/sprayed.txt"
python3 - "$work/sprayed.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
inside = [rows[y][x] for y in range(32, 64) for x in range(32, 64)]
colours = set(inside) - {13}
if len(colours) != 1 or 13 not in inside:
    sys.exit(f'the sprayed square holds {sorted(set(inside))}')
colour = colours.pop()
dots = inside.count(colour)
# Each pixel is a dot with probability 3/20: about 154 of 1024.
if not 60 <= dots <= 300:
    sys.exit(f'{dots} dots in the square')
outside = [(x, y) for y in rows for x in range(320) if not (32 <= x < 64 and 32 <= y < 64) and rows[y][x] != square(x, y)]
if outside:
    sys.exit(f'the spray changed pixels outside the square, first {outside[0]}')
print(f'{dots} airbrush dots of entry {colour} in the square, nothing outside it')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a fill started from the palette filled a square, was saved and undone; an airbrush fill sprayed it"
