#!/usr/bin/env bash
# The undo panel's PEN restore in the real program under Xvfb: a free-pen
# stroke along row 100 of a full-colour pattern, saved; the palette's pop-up
# Undo > Redo brings the undo panel up (nothing to redo: the stroke stays);
# its PEN button and a drag across the middle of the stroke paint the pattern
# back there, saved; Ctrl+Z takes back that restore stroke alone, and the
# design saved then is the stroked one, pixel for pixel.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/undo_pen-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
echo "the design's top left is at $ox,$oy"

saved() {  # name: Save As into $work/<name>.tfc
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$work/$1.tfc" || { echo "Save As wrote nothing ($1)"; cat "$work/app.log"; exit 1; }
  sleep 0.5
}

# The free pen (no tool current) paints row 100 from column 60 to 260.
drag_row 100
shot stroked
saved stroked

# The palette's pop-up on the design: Undo is its last entry but one (the
# image assembly tool's entry follows it), Redo the second of its sub-menu.
xdotool mousemove $((ox + 150)) $((oy + 200)) click 3; sleep 1
xdotool key Up; sleep 0.3
xdotool key Up; sleep 0.3
xdotool key Right; sleep 0.5
xdotool key Down; sleep 0.3
xdotool key Return; sleep 1
# The panel stands under or beside the tool palette; its PEN button is the
# lowest white on the workspace around the palette, the right one of that row.
shot panel
gm convert "$work/panel.png" "$work/panel.ppm"
read -r pen_x pen_y < <(python3 - "$work/panel.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
bar = next(((min(xs), y) for y in range(h)
            for xs in [[x for x in range(w // 2, w) if at(x, y) == (0x30, 0x8c, 0xc6)]] if len(xs) > 20), None)
if not bar:
    sys.exit('no tool palette')
bx, by = bar
# The workspace ends at the tab strip.
ground, bottom = at(bx - 262, by), by
while bottom < h and at(bx - 262, bottom) == ground:
    bottom += 1
white = [(x, y) for y in range(by + 30, bottom) for x in range(bx - 260, min(w, bx + 220)) if at(x, y) == (255, 255, 255)]
if not white:
    sys.exit('no undo panel')
low = max(y for _, y in white)
print(max(x for x, y in white if y == low) - 2, low - 5)
PY
) || { echo "the undo panel did not come up"; cat "$work/app.log"; exit 1; }
echo "the undo panel's PEN button is at $pen_x,$pen_y"
xdotool mousemove "$pen_x" "$pen_y" click 1; sleep 1
shot pen

# A restore stroke over the middle of the painted one: the pattern comes back there.
drag_row 100 110 200
shot restored
saved restored
python3 - "$("$tool" row "$work/stroked.tfc" 100)" "$("$tool" row "$work/restored.tfc" 100)" <<'PY'
import sys
stroked, restored = sys.argv[1].split(), sys.argv[2].split()
pattern = lambda x: '%02x%02x%02x' % (x * 255 // 320, 100, 160) if x != 100 else '000000'
if any(stroked[x] == pattern(x) for x in range(70, 251, 5)):
    sys.exit('the free-pen stroke is not in the saved file')
back = [x for x in range(120, 191, 5) if restored[x] != pattern(x)]
if back:
    sys.exit(f'the restore stroke left columns {back} painted')
if restored[70:91] != stroked[70:91] or restored[240:251] != stroked[240:251]:
    sys.exit('the restore stroke changed the stroke beyond its reach')
print('the restore stroke brought the pattern back in columns 120 to 190 and kept the stroke outside them')
PY

# Ctrl+Z takes back the restore stroke, and only it.
main_key ctrl+z
sleep 0.5
shot undone
saved undone
"$tool" same "$work/stroked.tfc" "$work/undone.tfc" >/dev/null ||
  { echo "after Ctrl+Z the design is not the stroked one"; cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a PEN restore stroke from the undo panel was taken back by itself: the saved design is the stroked one"
