#!/usr/bin/env bash
# The colour change tool in the real program under Xvfb: a 256-colour design
# of 32-pixel squares (palette entry 2 + (column + 10 * row) % 250, entry i
# showing red i, green 255 - i, blue 7i) opened from the command line. The
# tool is started from the palette's pop-up (Color Change > By Selection >
# Swap); Shift+clicks on square (3, 0) (entry 5) and square (1, 1) (entry 13)
# pick the two colours and swap them over the whole design: the window shows
# the squares exchanged and the file saved under a new name holds 13 where 5
# was and 5 where 13 was, every other pixel as it was. Then By Pen > Single
# to Single: Shift+clicks pick entry 4 (square (2, 0)) as source and entry 6
# (square (4, 0)) as target, and a stroke along row 16 across the first
# squares changes entry 4 under the pen alone: the saved row holds 6 over
# square (2, 0) and every other square's entry as it was.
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
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/colour_change-$1.png"; fi
}
# A Shift+click on the design point (x, y).
pick() {
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3
  xdotool keydown shift; sleep 0.2; xdotool click 1; sleep 0.2; xdotool keyup shift; sleep 0.8
}
# The palette's pop-up on the design, then keys through its menus.
popup() {
  xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
  sleep 1
}
# The rows of a saved design: "y index index ..." a line.
rows() {  # file y...
  local file=$1
  shift
  for y in "$@"; do echo "$y $("$tool" row256 "$file" "$y")"; done
}

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# Color Change is the third usable entry of the pop-up; its sub-menu opens on
# By Selection, whose own opens on Swap.
popup Down Down Down Right Right Return
# The window's source swatch shows palette entry 1 once it is up.
started=""
for _ in $(seq 30); do
  shot started
  if find_colour started 01fe07 700 400 1280 1024 >/dev/null; then started=1; break; fi
  sleep 0.5
done
[ -n "$started" ] || { echo "the colour change window did not open"; cat "$work/app.log"; exit 1; }
pick 112 16
pick 48 48
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot swapped
all_of swapped 0df25b $((ox + 97)) $((oy + 1)) $((ox + 127)) $((oy + 31)) ||
  { echo "square (3, 0) does not show entry 13"; cat "$work/app.log"; exit 1; }
all_of swapped 05fa23 $((ox + 33)) $((oy + 33)) $((ox + 63)) $((oy + 63)) ||
  { echo "square (1, 1) does not show entry 5"; exit 1; }
echo "the window shows the two squares exchanged"

copy="$work/swapped.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
rows "$copy" 0 16 31 32 48 63 100 239 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
swap = {5: 13, 13: 5}
for y, row in rows.items():
    for x, v in enumerate(row):
        want = swap.get(square(x, y), square(x, y))
        if v != want:
            sys.exit(f'row {y} column {x} holds {v}, not {want}')
print('the saved file holds 13 where 5 was and 5 where 13 was, every other pixel as it was')
PY

# By Pen > Single to Single: By Pen lies below By Selection.
popup Down Down Down Right Down Right Return
pick 80 16
pick 144 16
drag_row 16 40 300
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot stroked
penned="$work/penned.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$penned" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
rows "$penned" 0 16 >"$work/penned.txt"
python3 - "$work/penned.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
swap = {5: 13, 13: 5}
row = rows[16]
stroked = [x for x in range(64, 96) if row[x] == 6]
if len(stroked) < 28:
    sys.exit(f'the stroke changed {len(stroked)} pixels of square (2, 0) in row 16 to entry 6: {row[64:96]}')
for x in list(range(0, 64)) + list(range(96, 320)):
    want = swap.get(square(x, 16), square(x, 16))
    if row[x] != want:
        sys.exit(f'row 16 column {x} holds {row[x]}, not {want}')
if any(v != 4 for v in rows[0][64:96]):
    sys.exit(f'row 0 of square (2, 0) changed: {rows[0][64:96]}')
print(f'the stroke changed entry 4 to 6 under the pen ({len(stroked)} pixels of row 16) and nothing else')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a swap from the colour change window and a stroke of its pen were saved"
