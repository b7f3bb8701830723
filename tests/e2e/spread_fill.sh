#!/usr/bin/env bash
# The spread fill in the real program under Xvfb: a 256-colour design of
# 32-pixel squares (entry 2 + (column + 10 * row) % 19, entry i showing red i,
# green 255 - i, blue 7i; 20 colours used) opened from the command line;
# the spread fill started from the tool palette's pop-up menu on the design.
# The settings file an earlier use left chooses the circular ramp. Two
# middle clicks take the colours of squares (3, 0) and (6, 0) (entries 5 and
# 8) into the grade's two marks; two left clicks in square (1, 1) spread the
# ramp over that square about the first. The design saved under a new name
# must hold the ramp's two new entries (21 and 22, after the used colours,
# showing entries 5's and 8's colours) over the whole square: the farthest
# pixel entry 22, more of 22 far from the centre than near it, and the
# squares around it as they were. Ctrl+Z brings the square back.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8few "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/spread-$1.png"; fi
}
wait_for() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.3; done
  "$@"
}

settings="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"
printf '[DrawType]\nType=1\n' >"$settings/SpreadFill.ini"

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The palette's pop-up: Spread Fill is the eighth usable entry from the top.
# Its window opens below the palette, its grade bar and preview in the
# marks' colour, entry 1 (01fe07).
spread_window() { shot started && find_colour started 01fe07 700 400 1280 1024 >/dev/null; }
for attempt in 1 2 3; do
  xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
  for _ in $(seq 8); do xdotool key Down; sleep 0.2; done
  xdotool key Return
  wait_for 20 spread_window && break
  xdotool key Escape Escape
done
spread_window || { echo "the spread fill did not open"; cat "$work/app.log"; exit 1; }
echo "the spread fill window is open"

# Two middle clicks: the marks take entries 5 and 8.
xdotool mousemove $((ox + 112)) $((oy + 16)); sleep 0.3; xdotool click 2; sleep 0.5
xdotool mousemove $((ox + 208)) $((oy + 16)); sleep 0.3; xdotool click 2; sleep 0.5
# The spread: a press in square (1, 1) (its centre), a move with the rubber band, a second press.
xdotool mousemove $((ox + 36)) $((oy + 48)); sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove $((ox + 50)) $((oy + 48)); sleep 0.3
xdotool mousemove $((ox + 60)) $((oy + 48)); sleep 0.3; xdotool click 1; sleep 1.5
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot spread

copy="$work/spread.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 31 32 36 40 44 48 52 56 60 63 64; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/rows.txt" "$work/palette.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
colours = {str(i): c.strip() for i, c in enumerate(open(sys.argv[2]))}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 19
if colours['21'] != colours['5'] or colours['22'] != colours['8']:
    sys.exit(f'the ramp entries 21 and 22 show {colours["21"]} and {colours["22"]}, not the marks {colours["5"]} and {colours["8"]}')
near = far = 0
for y in (32, 36, 40, 44, 48, 52, 56, 60, 63):
    inside = rows[y][32:64]
    if set(inside) - {21, 22}:
        sys.exit(f'row {y} of the square holds {sorted(set(inside))}, not the ramp entries 21 and 22')
    for x in range(32, 64):
        d = ((x - 36) ** 2 + (y - 48) ** 2) ** 0.5
        if d < 10:
            near += rows[y][x] == 22
        elif d > 20:
            far += rows[y][x] == 22
    for x in list(range(0, 32)) + list(range(64, 320)):
        if rows[y][x] != square(x, y):
            sys.exit(f'row {y} column {x} changed to {rows[y][x]}')
# The farthest pixel from the centre (36, 48), (63, 32), lies in the last band's far end.
if rows[32][63] != 22:
    sys.exit(f'the farthest pixel holds entry {rows[32][63]}, not the last ramp entry')
if near * 3 >= far:
    sys.exit(f'entry 22 is not rarer near the centre ({near}) than far from it ({far})')
for y in (31, 64):
    if any(rows[y][x] != square(x, y) for x in range(320)):
        sys.exit(f'row {y} beside the square changed')
print(f'the saved square holds the circular ramp from entry 21 (entry 5\'s colour) to 22 (entry 8\'s): {near} of 22 near the centre, {far} far; the squares around as they were')
PY

# The design window shows the ramp's end colour, entry 8's (08f738), at the farthest pixel.
python3 - "$work/spread.ppm" "$ox" "$oy" <<'PY' || { echo "the design window does not show the spread"; exit 1; }
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: bytes(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3]).hex()
if at(63, 32) != '08f738':
    sys.exit(f'the farthest pixel of the square shows {at(63, 32)}')
print('the design window shows the ramp')
PY

main_key ctrl+z
sleep 1
shot undone
python3 - "$work/undone.ppm" "$ox" "$oy" <<'PY' || { echo "undo did not bring the square back"; exit 1; }
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: bytes(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3]).hex()
shown = {at(x, y) for x in range(33, 63, 3) for y in range(33, 63, 3)}
if shown != {'0df25b'}:
    sys.exit(f'the square shows {shown}')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a circular spread started from the palette ramped a square between two picked colours, was saved and undone"
