#!/usr/bin/env bash
# An image filter and a smoothing on a selection of a 256-colour design in
# the real program under Xvfb: the squares design with lone specks of entry
# 200 opened from the command line; a rectangle selected with the work-area
# tool; Image > Solarize with its dialog's OK; the smoothing tool started
# from its palette button, "whole" chosen from its pop-up on the design and a
# left press inside the selection. The design saved under a new name must
# differ from the opened one only inside the selection, there in most pixels
# (the filter), with no lone speck left inside (the smoothing); the specks
# outside it stay.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=smooth-filter
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
design="$work/specks.tex"
QT_QPA_PLATFORM=offscreen "$tool" make8specks "$design"
"$tool" rows256 "$design" >"$work/before.txt"
start_session "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

# The design's top left: the first pixel of entry 2's colour (2, 253, 14) in the main window.
found() { main_shot "$prefix" opened && read -r ox oy < <(find_colour opened 02fd0e 0 40 900 900); }
wait_until 20 found || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "the design's top left is at $ox,$oy of the main window"
x0=80; y0=60; x1=240; y1=180
select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }

# Image > Solarize (its second entry): the dialog with threshold 0, then OK (Return).
xdotool windowfocus --sync "$win" 2>/dev/null || true
open_from_menu "Solarize" alt+i Down Return
dialog=$opened
sleep 1
screen_shot "$work/dialog.png" "$dialog"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/dialog.png" "$DRAPESMITH_SCREENSHOT_DIR/$prefix-dialog.png"; fi
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "Solarize" >/dev/null 2>&1 || break; sleep 0.2; done
if xdotool search --onlyvisible --name "Solarize" >/dev/null 2>&1; then echo "the filter dialog did not close"; exit 1; fi
echo "solarized the selection"

# The tool palette: its caption strip (190 to 202 pixels of one strong colour
# in the main window's right half); the smoothing button is the last of its first row.
main_shot "$prefix" palette
read -r px py < <(python3 - "$work/palette.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
for y in range(h):
    x = w // 2
    while x < w:
        c = at(x, y)
        end = x
        while end + 1 < w and at(end + 1, y) == c:
            end += 1
        if 190 <= end - x + 1 <= 202 and max(c) - min(c) > 60:
            print(x, y)
            sys.exit(0)
        x = end + 1
sys.exit(1)
PY
) || { echo "the tool palette was not found"; exit 1; }
xdotool mousemove --sync $((X + px + 182)) $((Y + py + 24)); sleep 0.3; xdotool click 1
smooth=$(wait_window "Smooth") || { echo "the smoothing tool did not open"; cat "$work/app.log"; exit 1; }
sleep 0.5
screen_shot "$work/smooth.png" "$smooth"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/smooth.png" "$DRAPESMITH_SCREENSHOT_DIR/$prefix-tool.png"; fi

# A right press on the design offers the three types; the third is "whole".
design_point 150 120
xdotool click 3; sleep 1
for _ in 1 2 3; do xdotool key Down; sleep 0.2; done
xdotool key Return; sleep 0.5
design_point 150 120
xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.3
main_shot "$prefix" smoothed

main_key ctrl+shift+a
copy="$work/smoothed.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" rows256 "$copy" >"$work/after.txt"
python3 - "$work/before.txt" "$work/after.txt" $x0 $y0 $x1 $y1 <<'PY'
import sys
before = [list(map(int, l.split())) for l in open(sys.argv[1])]
after = [list(map(int, l.split())) for l in open(sys.argv[2])]
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
h, w = len(before), len(before[0])
changed = [(x, y) for y in range(h) for x in range(w) if before[y][x] != after[y][x]]
if not changed:
    sys.exit('nothing changed')
outside = [(x, y) for x, y in changed if not (x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1)]
if outside:
    sys.exit(f'{len(outside)} pixels changed outside the selection, the first at {outside[0]}')
inside = (x1 - x0 - 2) * (y1 - y0 - 2)
count = sum(1 for x, y in changed if x0 + 1 <= x < x1 - 1 and y0 + 1 <= y < y1 - 1)
if count < inside * 0.8:
    sys.exit(f'only {count} of {inside} pixels inside the selection changed: no filter')
def lone(rows, x, y):
    ring = {rows[y + dy][x + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1) if dx or dy}
    return len(ring) == 1 and rows[y][x] not in ring
specks_in = [(x, y) for y in range(y0 + 3, y1 - 3) for x in range(x0 + 3, x1 - 3) if lone(after, x, y)]
if specks_in:
    sys.exit(f'{len(specks_in)} lone specks left inside the selection, the first at {specks_in[0]}: no smoothing')
kept = sum(1 for y in range(3, y0 - 3, 7) for x in range(4, w - 1, 9) if after[y][x] == 200 and lone(after, x, y))
if kept < 20:
    sys.exit(f'only {kept} specks above the selection kept')
print(f'{len(changed)} pixels changed, all inside the selection; no lone speck left there; {kept} specks above it kept')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a filter and a smoothing on a selection changed the saved design only inside it"
