#!/usr/bin/env bash
# The pattern repeat tool stamping a motif from the motif library along a
# drawn line: the library (merged at start) holds one 24 x 16 magenta motif;
# it is read into the full-colour pattern design from the library window and
# placed, which selects it; the tool, started from the palette's pop-up with
# SPRAY's Free Line, takes the selection as its motif, and a line
# dragged along row 180 from column 40 to 280 stamps the motif three times
# (count mode, 3 by default) centred at columns 40, 120 and 200; then REGULAR
# (the tool's pop-up) and a free-pen stroke along row 220 paint the motif's
# tiling. The saved file holds magenta exactly there besides the placed original.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
design="$work/pattern.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$design"
QT_QPA_PLATFORM=offscreen "$tool" makemotif "$work/motive0.tfc"
start_display
mkdir -p "$XDG_DATA_HOME/Motive"
python3 - "$work/motive0.tfc" "$XDG_DATA_HOME/Motive/Default.mtl" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[1], 'motive0.tfc')
PY
start_app "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() { main_shot pattern_spray "$1"; }
# The design and the palette, once both are drawn.
found=""
for _ in $(seq 40); do
  shot opened
  if found=$(find_design_and_palette opened 2>/dev/null); then break; fi
  found=""
  sleep 0.5
done
[ -n "$found" ] || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
read -r ox oy _ _ <<<"$found"
eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$X; my=$Y
design_point() { xdotool mousemove --sync $((mx + ox + $1)) $((my + oy + $2)); sleep 0.3; }

# The library window shows the motif's thumbnail; a double click reads it
# in as a floating image, a click on the design places it.
open_from_menu "Motive Library" alt+v m l
motifs=$opened
thumb=""
for _ in $(seq 30); do
  screen_shot "$work/library.png" "$motifs"
  if thumb=$(find_colour library ff00ff 0 0 2000 2000); then break; fi
  thumb=""
  sleep 0.5
done
[ -n "$thumb" ] || { echo "the motif's thumbnail is not in the library window"; exit 1; }
read -r tx ty <<<"$thumb"
eval "$(xdotool getwindowgeometry --shell "$motifs")"
xdotool mousemove --sync $((X + tx + 10)) $((Y + ty + 4)); sleep 0.3
xdotool click --repeat 2 --delay 120 1; sleep 1.5
design_point 150 40
design_point 160 50
xdotool click 1; sleep 1.5
shot placed

# The tool from the palette's pop-up on the design: Pattern Repeat (368
# pixels below the pointer while a selection adds the region entries at the
# top; eight entries above Scratch), then in its own sub-menu Image Spray >
# Free Line, which starts the tool with SPRAY's Free Line.
# A busy machine may open a menu after the pointer has passed it: the pop-up
# is walked again until the tool shows, after a click on the main window's
# empty background has closed whatever menu stayed open.
opened_tool=""
for attempt in 1 2 3; do
  design_point 150 120
  xdotool click 3; sleep 1.5
  design_point 190 488
  # Along the row into the sub-menu, down to Image Spray (its third entry), along into its own.
  for x in 260 320 372; do design_point "$x" 488; done
  design_point 372 532
  for x in 420 470 520; do design_point "$x" 532; done
  xdotool click 1; sleep 1.5
  # The tool window shows the motif in its preview box, right of the design.
  for _ in $(seq 30); do
    shot spray
    if find_colour spray ff00ff 400 0 1280 1024 >/dev/null; then opened_tool=yes; break; fi
    sleep 0.5
  done
  [ -n "$opened_tool" ] && break
  echo "the pattern repeat window did not show the motif (attempt $attempt)"
  xdotool mousemove $((mx + 640)) $((my + 600)) click 1; sleep 1
done
[ -n "$opened_tool" ] || { echo "the pattern repeat window did not show the motif"; cat "$work/app.log"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then screen_shot "$DRAPESMITH_SCREENSHOT_DIR/pattern-repeat.png"; fi

design_point 40 180
xdotool mousedown 1; sleep 0.3
for x in $(seq 50 10 280); do design_point "$x" 180; done
xdotool mouseup 1; sleep 2
shot stamped

# REGULAR from the tool's own pop-up (its first entry): the free pen, 12
# pixels wide, paints the motif's tiling along row 220.
design_point 200 120
xdotool click 3; sleep 1.5
xdotool key Down; sleep 0.4
xdotool key Return; sleep 1
design_point 40 220
xdotool mousedown 1; sleep 0.3
for x in $(seq 50 10 280); do design_point "$x" 220; done
xdotool mouseup 1; sleep 1.5
shot regular

# The selection dropped (the work-area tool's Release key), so Save As writes the whole design.
main_key ctrl+shift+a
copy="$work/stamped.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; screen_shot "${DRAPESMITH_SCREENSHOT_DIR:-$work}/pattern-save.png"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
magenta = 'ff00ff'
def runs(y):
    xs = [x for x, v in enumerate(rows[y]) if v == magenta]
    out = []
    for x in xs:
        if out and x == out[-1][1] + 1:
            out[-1][1] = x
        else:
            out.append([x, x])
    return out
# Rows of the stamps: three blocks 24 wide centred at 40, 120, 200.
for y in (173, 180, 187):
    got = runs(y)
    want = [[c - 12, c + 11] for c in (40, 120, 200)]
    if got != want:
        sys.exit(f'row {y}: magenta runs {got}, expected {want}')
# The REGULAR stroke: the tiling (all magenta) wherever the pen passed.
got = runs(220)
if len(got) != 1 or got[0][0] > 40 or got[0][1] < 280:
    sys.exit(f'row 220: magenta runs {got}, expected one from 40 or before to 280 or after')
# Between the stamps and the stroke, the pattern stays.
for y in (160, 200):
    if runs(y):
        sys.exit(f'row {y} holds magenta: {runs(y)}')
total = sum(v == magenta for r in rows for v in r)
print(f'three stamps along the line and a tiled stroke; {total} magenta pixels in the saved design')
PY
echo "a motif from the library stamped along a drawn line and tiled by a pen stroke, found in the saved file"
